#pragma once
#include <algorithm>
#include <vector>

namespace morvane {

// The observers of a data holder: pointers it does not own, told in registration order. Adding
// appends without a duplicate test; removing drops every occurrence.
//
// Telling works on a snapshot, so an observer may add or remove observers (itself included) while it
// is told, and may be destroyed then as long as it unregisters on destruction: an observer removed
// meanwhile is not told, one added meanwhile is told from the next change on.
template <typename Observer>
class ObserverList {
public:
    void add(Observer* observer) { _observers.push_back(observer); }

    void remove(Observer* observer) {
        _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
    }

    bool contains(const Observer* observer) const {
        return std::find(_observers.begin(), _observers.end(), observer) != _observers.end();
    }

    size_t size() const { return _observers.size(); }

    template <typename Tell>
    void notify(Tell tell) const {
        const std::vector<Observer*> snapshot = _observers;
        for (Observer* observer : snapshot) {
            if (contains(observer)) tell(observer);
        }
    }

private:
    std::vector<Observer*> _observers;
};

}  // namespace morvane
