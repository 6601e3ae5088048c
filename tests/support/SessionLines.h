#pragma once
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The report lines of a `skyreave` session ("frame N: ..."), without their frames, in order.
inline std::vector<std::string> reportedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame ", 0) == 0) lines.push_back(line.substr(line.find(": ") + 2));
    }
    return lines;
}

// Whether lines starting with each of `wanted` come in this order (others may come between).
inline bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find_if(at, lines.end(), [&line](const std::string& have) { return have.rfind(line, 0) == 0; });
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

}  // namespace testsupport
