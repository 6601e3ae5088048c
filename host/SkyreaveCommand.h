#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace host {

// The `skyreave` program: its arguments read as options, the usage on request or on a bad option
// (exit code 2), else one headless session.
class SkyreaveCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace host
