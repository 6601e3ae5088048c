#pragma once
#include <string>

namespace morvane {

// Tells the game's flow that a run screen is up and when it is gone, like the dialogs, so the host's
// session report lists it. Each is said once; a screen destroyed while up is reported closed.
class ScreenReport {
public:
    explicit ScreenReport(std::string name) : _name(std::move(name)) {}
    ScreenReport(const ScreenReport&) = delete;
    ScreenReport& operator=(const ScreenReport&) = delete;
    ~ScreenReport() { closed(); }

    void shown();
    void closed();
    // The name a screen that specialises another reports under; only before it is shown.
    void rename(std::string name) {
        if (!_shown) _name = std::move(name);
    }

private:
    std::string _name;
    bool _shown = false;
};

}  // namespace morvane
