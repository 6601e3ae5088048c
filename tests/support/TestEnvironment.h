#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// A fresh, empty folder for the running test; removed when the test ends.
const std::string& saveFolder();
// The folder of test fixture files.
std::string fixturePath(const std::string& relative = "");

// Collects log lines while alive instead of printing them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    // Lines that contain `needle`.
    size_t count(const std::string& needle) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    engine::Log::Sink _previous;
};

}  // namespace testsupport
