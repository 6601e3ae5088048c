/*
 * Keeps entries in a list for their order and in a hash index for lookup. Each index key is a view
 * of the string inside its list node, so an entry joins the list before the index and leaves the
 * index before the list. New keys go through append, after a lookup has shown them absent.
 */
#include "engine/base/ValueMap.h"

#include <stdexcept>

namespace engine {

ValueMap::ValueMap(std::initializer_list<value_type> entries) {
    _index.reserve(entries.size());
    // emplace skips a key that is already present, so the first of two duplicates wins.
    for (const auto& entry : entries) emplace(entry.first, entry.second);
}

// A copied index would point into the other map's nodes, so it is built anew from the copied list.
ValueMap::ValueMap(const ValueMap& other) : _entries(other._entries) { rebuildIndex(); }

ValueMap& ValueMap::operator=(const ValueMap& other) {
    // Copies first, then moves; moving a list keeps its nodes, and with them the views.
    if (this != &other) *this = ValueMap(other);
    return *this;
}

void ValueMap::rebuildIndex() {
    _index.clear();
    _index.reserve(_entries.size());
    for (auto it = _entries.begin(); it != _entries.end(); ++it) _index.emplace(it->first, it);
}

ValueMap::iterator ValueMap::append(std::string key, Value value) {
    _entries.emplace_back(std::move(key), std::move(value));
    auto last = std::prev(_entries.end());
    // The view is taken from the stored key, as the parameter has been moved from and dies on
    // return.
    _index.emplace(last->first, last);
    return last;
}

Value& ValueMap::operator[](const std::string& key) {
    auto found = _index.find(key);
    return found != _index.end() ? found->second->second : append(key, Value())->second;
}

Value& ValueMap::operator[](std::string&& key) {
    auto found = _index.find(key);
    return found != _index.end() ? found->second->second : append(std::move(key), Value())->second;
}

Value& ValueMap::at(std::string_view key) {
    auto found = _index.find(key);
    if (found == _index.end()) throw std::out_of_range("ValueMap::at: no key " + std::string(key));
    return found->second->second;
}

const Value& ValueMap::at(std::string_view key) const { return const_cast<ValueMap*>(this)->at(key); }

ValueMap::iterator ValueMap::find(std::string_view key) {
    auto found = _index.find(key);
    return found != _index.end() ? found->second : _entries.end();
}

ValueMap::const_iterator ValueMap::find(std::string_view key) const { return const_cast<ValueMap*>(this)->find(key); }

std::pair<ValueMap::iterator, bool> ValueMap::insert(value_type&& entry) {
    auto found = _index.find(entry.first);
    if (found != _index.end()) return {found->second, false};
    // The key of a pair is const, so only its value can be moved.
    return {append(entry.first, std::move(entry.second)), true};
}

ValueMap::size_type ValueMap::erase(std::string_view key) {
    auto found = _index.find(key);
    if (found == _index.end()) return 0;
    auto position = found->second;
    // The index goes first: its key views the string that the list erase destroys.
    _index.erase(found);
    _entries.erase(position);
    return 1;
}

ValueMap::iterator ValueMap::erase(const_iterator position) {
    _index.erase(std::string_view(position->first));
    return _entries.erase(position);
}

void ValueMap::clear() {
    _index.clear();
    _entries.clear();
}

bool ValueMap::operator==(const ValueMap& other) const {
    // With equal sizes and unique keys, finding each entry on the other side is enough.
    if (size() != other.size()) return false;
    for (const auto& [key, value] : _entries) {
        auto found = other._index.find(key);
        if (found == other._index.end() || found->second->second != value) return false;
    }
    return true;
}

}  // namespace engine
