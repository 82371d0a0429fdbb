/*
 * Collects a shell command's standard output through popen until the stream ends; the command's
 * exit status is not reported.
 */
#include "support/CommandOutput.h"

#include <array>
#include <cstdio>
#include <memory>

namespace TavlinTest {

std::optional<std::string> CommandOutput(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer{};
    // A line longer than 4095 characters arrives in pieces, which are simply joined.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr)
        output += buffer.data();
    return output;
}

}  // namespace TavlinTest
