#include <iostream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = host::HostOptions::parse(args, error);
    if (!options) {
        std::cerr << "skyreave: " << error << "\n" << host::HostOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << host::HostOptions::usage();
        return 0;
    }
    host::HeadlessHost headless(*options);
    morvane::GameApplication application;
    return headless.run(&application, std::cout);
}
