#pragma once

#include <cstdint>

namespace Corvane {

// Order of delivery: every High handler of an event runs before every Normal one.
enum class HandlerPriority : std::int32_t { High = 0, Normal = 1 };

}  // namespace Corvane
