/*
 * Provides two handles to counted objects: RefPtr keeps its object alive through the count, while
 * WeakRef leaves the count alone and watches the shared liveness flag.
 */
#pragma once
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Owning pointer that retains what it holds.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference of its own: a new object goes from 1 to 2, and the creator still has to
    // give up the first.
    RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    // The reference changes hands, so the count stays as it was.
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retains before releasing: assigning the object already held, at count 1, would otherwise
        // delete it.
        if (object) object->retain();
        reset();
        _object = object;
        return *this;
    }

    void reset() {
        // Empties the pointer first, so a destructor run by the release finds this handle already
        // null.
        if (T* old = std::exchange(_object, nullptr)) old->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const T* other) const { return _object == other; }
    bool operator!=(const T* other) const { return _object != other; }

private:
    T* _object = nullptr;
};

// Non-owning handle that reads as null once its object is gone.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) { *this = object; }
    WeakRef& operator=(T* object) {
        _object = object;
        _liveness = object ? object->liveness() : nullptr;
        return *this;
    }
    // The flag outlives the object, so it is checked before the stored pointer is handed out.
    T* get() const { return _liveness && _liveness->alive ? _object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = nullptr; }

private:
    T* _object = nullptr;
    std::shared_ptr<RefLiveness> _liveness;
};

}  // namespace engine
