#pragma once

#include <chrono>
#include <cstdlib>
#include <thread>

namespace TavlinTest {

#ifndef TAVLIN_TEST_TIME_SCALE
#define TAVLIN_TEST_TIME_SCALE 1
#endif

// How long a test waits for a child process, a window or a server before it calls it hung: a limit on
// a wait for some state, never a pause. Multiplied by the build's time scale (the sanitizer build's
// programs run several times slower, more so on a busy machine), or by TAVLIN_TEST_TIME_SCALE from the
// environment when it is set.
inline std::chrono::milliseconds Patience(std::chrono::milliseconds limit) {
    const char* text = std::getenv("TAVLIN_TEST_TIME_SCALE");
    const long scale =
        text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : TAVLIN_TEST_TIME_SCALE;
    return limit * (scale >= 1 ? scale : 1);
}

// Checks condition every poll until it holds or limit has passed, and says whether it held: a wait for
// a state that another process or thread brings about, never a pause.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit,
             std::chrono::milliseconds poll = std::chrono::milliseconds(50)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(poll);
    }
    return condition();
}

}  // namespace TavlinTest
