#pragma once
#include <functional>
#include <string>

namespace engine {

// Singletons live until the process ends; tests start each case from a fresh process state by
// running every reset registered here. Each singleton registers its reset when first created.
class ResetRegistry {
public:
    static void add(const std::string& name, std::function<void()> reset);
    // Runs the resets in reverse registration order, then forgets them; resets registered meanwhile
    // (a singleton made again while others go) run in a further pass.
    static void resetAll();
    static size_t count();
};

}  // namespace engine

namespace engine {

// Registers the reset of a singleton kept in `slot`: the object is deleted and the slot emptied,
// so the next `getInstance` builds a fresh one.
template <typename T>
void registerSingleton(T*& slot, const std::string& name) {
    ResetRegistry::add(name, [&slot] {
        delete slot;
        slot = nullptr;
    });
}

}  // namespace engine
