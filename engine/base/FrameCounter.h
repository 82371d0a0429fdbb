#pragma once

#include <functional>

namespace Engine {

// The number of frames since start. The frame loop advances it; tests set it or install a source.
class FrameCounter {
public:
    // The current frame count: the installed source's answer, else the stored count. Thread-safe.
    static int Get();

    // Replaces the count with a source (an empty function goes back to the stored count).
    static void SetSource(std::function<int()> source);

    // Sets the stored count and removes any installed source.
    static void Set(int frameCount);

    // Advances the stored count by one frame (called by the frame loop once per frame).
    static void Increment();

    // Back to a stored count of 0 without a source.
    static void Reset();
};

}  // namespace Engine
