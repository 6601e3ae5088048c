/*
 * Turns the argument list into an exit code: 2 with the error and the usage on `err`, 0 with the
 * usage on `out` for help, otherwise whatever the headless session returns.
 */
#include "host/SkyreaveCommand.h"

#include <ostream>

#include "app/GameApplication.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"

namespace host {

int SkyreaveCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto options = HostOptions::parse(args, error);
    if (!options) {
        err << "skyreave: " << error << "\n" << HostOptions::usage();
        return 2;
    }
    if (options->help) {
        out << HostOptions::usage();
        return 0;
    }
    HeadlessHost headless(*options);
    morvane::GameApplication application;
    return headless.run(&application, out);
}

}  // namespace host
