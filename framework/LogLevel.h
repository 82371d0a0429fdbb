#pragma once

#include <cstdint>

namespace Corvane {

// How much a log writer keeps (and, at start-up, whether plain messages carry stack traces).
enum class LogLevel : std::int32_t { None = 0, Fatal = 1, Error = 2, Warning = 3, Debug = 4 };

}  // namespace Corvane
