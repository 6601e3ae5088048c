#pragma once
#include <cassert>
#include <functional>
#include <memory>

namespace engine {

// Shared liveness flag behind weak handles; set to false when the object dies.
struct RefLiveness {
    bool alive = true;
};

// Intrusive reference count. A new object starts with one reference owned by its creator;
// `autorelease` hands that reference to the pool drained at the end of the frame.
// Deletion happens at once when the count reaches zero, even inside a member function.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: lists and handles retain and release many times a step.
    void retain() {
        assert(_referenceCount > 0);
        ++_referenceCount;
    }
    void release() {
        assert(_referenceCount > 0);
        if (--_referenceCount == 0) delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // The flag weak handles watch; created on first use.
    std::shared_ptr<RefLiveness> liveness();

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
    std::shared_ptr<RefLiveness> _liveness;
};

// Two-phase creation: allocate, init, autorelease; null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with a named init or any callable taking the object: createAutoreleasedWith<Menu>(
// &Menu::initWithArray, items), or createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->init(); }).
template <typename T, typename Init, typename... Args>
T* createAutoreleasedWith(Init init, Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && std::invoke(init, object, std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
