#pragma once

#include <functional>
#include <vector>

namespace Engine {

// An asynchronous scene load or unload. It completes in a later frame's scene step; completion handlers
// run then (or at once when added after completion).
class SceneOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.0f; }
    void OnCompleted(std::function<void()> handler);

private:
    friend class SceneManager;
    void Complete();

    bool _done = false;
    bool _cancelled = false;
    std::vector<std::function<void()>> _handlers;
};

}  // namespace Engine
