#pragma once

#include <optional>
#include <string>

namespace TavlinTest {

// Runs a command line through the shell and returns what it wrote to standard output (standard error
// goes where this process's goes); nothing when it could not be started.
std::optional<std::string> CommandOutput(const std::string& command);

}  // namespace TavlinTest
