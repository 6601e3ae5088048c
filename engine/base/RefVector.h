/*
 * Keeps an ordered list of pointers in which each entry owns one reference, so an object listed
 * twice is retained twice. Whatever adds an entry retains it and whatever removes one releases it.
 * Removals take the pointer out of the vector before releasing, because a release may run a
 * destructor that comes back to this list.
 */
#pragma once
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Ordered vector of reference-counted objects: holding an element retains it.
template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T> items) {
        for (T item : items) pushBack(item);
    }
    // Holds each of `items`, in one allocation.
    explicit RefVector(const std::vector<T>& items) : _items(items) { retainAll(); }
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    // The references move with the pointers, so no count changes; the source is left empty and
    // will release nothing.
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The old items are released last: an object in both lists at count 1 goes to 2 and
            // back to 1 instead of being deleted.
            std::vector<T> old;
            old.swap(_items);
            _items = other._items;
            retainAll();
            for (T item : old) item->release();
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _items = std::move(other._items);
            other._items.clear();
        }
        return *this;
    }

    void pushBack(T item) {
        // Items must not be null, since the reference is taken without a check.
        item->retain();
        _items.push_back(item);
    }
    // An index equal to size() appends; a larger one is out of range.
    void insert(size_t index, T item) {
        item->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void popBack() {
        T item = _items.back();
        _items.pop_back();
        item->release();
    }
    void erase(size_t index) {
        T item = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Removes the first occurrence; false when absent.
    bool eraseObject(T item) {
        // Compares pointers, not contents; later duplicates keep their places and references.
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        erase(static_cast<size_t>(it - _items.begin()));
        return true;
    }
    void clear() {
        std::vector<T> old;
        old.swap(_items);
        for (T item : old) item->release();
    }

    // Throws std::out_of_range on a bad index, whereas operator[] does no check.
    T at(size_t index) const { return _items.at(index); }
    T operator[](size_t index) const { return _items[index]; }
    T front() const { return _items.front(); }
    T back() const { return _items.back(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    bool contains(T item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    long indexOf(T item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }
    iterator begin() const { return _items.begin(); }
    iterator end() const { return _items.end(); }
    const std::vector<T>& raw() const { return _items; }

private:
    // Call once, right after _items is filled with pointers not yet retained here; a second call
    // would leave references nobody releases.
    void retainAll() {
        for (T item : _items) item->retain();
    }
    std::vector<T> _items;
};

}  // namespace engine
