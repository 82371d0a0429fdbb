#pragma once

#include <type_traits>

namespace Corvane {

// Marker base of every event record. Events are small value structs that derive from it.
struct IEvent {};

// An event record type: a copyable struct deriving from IEvent.
template <typename T>
concept EventType = std::is_base_of_v<IEvent, T> && std::is_copy_constructible_v<T>;

}  // namespace Corvane
