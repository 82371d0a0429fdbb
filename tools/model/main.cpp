/*
 * Parses the command line and runs the driver on the standard streams; a standard exception from
 * either prints its message with the usage and exits with 2.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "model/driver/ModelDriver.h"

int main(int argc, char** argv) {
    try {
        const Tavlin::ModelDriverOptions options =
            Tavlin::ModelDriver::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        return Tavlin::ModelDriver::Run(options, std::cin, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "tavlin-model: " << error.what() << '\n' << Tavlin::ModelDriver::Usage();
        return 2;
    }
}
