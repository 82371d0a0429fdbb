#pragma once

#include <functional>

namespace Engine {

// The wall clock the game model reads: seconds since 1970-01-01 00:00:00 UTC, fraction kept.
// Tests and tools replace the source to set and advance time; the default is the system clock.
class WallClock {
public:
    // The current time from the installed source (the system clock unless replaced). Thread-safe.
    static double Now();

    // Replaces the source for the whole process; an empty function restores the system clock.
    static void SetSource(std::function<double()> source);

    // Goes back to the system clock.
    static void ResetToSystem();

    // The system clock itself, whatever source is installed.
    static double SystemNow();
};

}  // namespace Engine
