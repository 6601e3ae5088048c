#include "engine/base/ResetRegistry.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::mutex& registryMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
std::vector<Entry>& entries() {
    static std::vector<Entry>* list = new std::vector<Entry>();
    return *list;
}
}  // namespace

void ResetRegistry::add(const std::string& name, std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(registryMutex());
    entries().push_back({name, std::move(reset)});
}

void ResetRegistry::resetAll() {
    // A reset may bring a singleton back (a destructor that asks for one to stop observing it); what
    // comes back is reset in the next pass, so nothing made from the old state outlives the reset.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<Entry> list;
        {
            std::lock_guard<std::mutex> lock(registryMutex());
            list.swap(entries());
        }
        if (list.empty()) return;
        for (auto it = list.rbegin(); it != list.rend(); ++it) it->reset();
    }
}

size_t ResetRegistry::count() {
    std::lock_guard<std::mutex> lock(registryMutex());
    return entries().size();
}

}  // namespace engine
