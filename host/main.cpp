/*
 * Passes the arguments after the program name on and returns the command's exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "host/SkyreaveCommand.h"

int main(int argc, char** argv) {
    return host::SkyreaveCommand::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
