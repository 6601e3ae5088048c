#pragma once
#include <cstddef>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/base/Value.h"

namespace engine {

// A string-keyed map of values that iterates in insertion order (so a property list's dictionaries
// keep the order of the file) with hashed lookup. The interface follows std::map; like std::map,
// inserting never invalidates iterators and erasing invalidates only the erased element's.
// Assigning to an existing key keeps its place; erasing and inserting again puts it last.
class ValueMap {
public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<const std::string, Value>;
    using size_type = std::size_t;
    using iterator = std::list<value_type>::iterator;
    using const_iterator = std::list<value_type>::const_iterator;

    ValueMap() = default;
    ValueMap(std::initializer_list<value_type> entries);
    ValueMap(const ValueMap& other);
    ValueMap(ValueMap&& other) noexcept = default;
    ValueMap& operator=(const ValueMap& other);
    ValueMap& operator=(ValueMap&& other) noexcept = default;

    Value& operator[](const std::string& key);
    Value& operator[](std::string&& key);
    // Throws std::out_of_range when the key is absent.
    Value& at(std::string_view key);
    const Value& at(std::string_view key) const;

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    size_type count(std::string_view key) const { return _index.count(key); }
    bool contains(std::string_view key) const { return count(key) != 0; }

    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert(value_type&& entry);
    template <typename Key, typename... Args>
    std::pair<iterator, bool> emplace(Key&& key, Args&&... args);

    size_type erase(std::string_view key);
    iterator erase(const_iterator position);

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const_iterator cbegin() const { return _entries.cbegin(); }
    const_iterator cend() const { return _entries.cend(); }

    size_type size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear();
    void reserve(size_type count) { _index.reserve(count); }

    // Same keys with equal values, whatever the order.
    bool operator==(const ValueMap& other) const;
    bool operator!=(const ValueMap& other) const { return !(*this == other); }

private:
    iterator append(std::string key, Value value);
    void rebuildIndex();

    std::list<value_type> _entries;
    // Views into the keys held by _entries, whose nodes never move.
    std::unordered_map<std::string_view, iterator> _index;
};

template <typename Key, typename... Args>
std::pair<ValueMap::iterator, bool> ValueMap::emplace(Key&& key, Args&&... args) {
    std::string_view view(key);
    auto found = _index.find(view);
    if (found != _index.end()) return {found->second, false};
    return {append(std::string(std::forward<Key>(key)), Value(std::forward<Args>(args)...)), true};
}

}  // namespace engine
