#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class ResourceLoader;

// One asynchronous resource load: done once the loader has finished it on the main thread, in a frame
// after the one that started it. The result is empty when nothing could be loaded at the path.
template <typename T>
class ResourceRequest {
public:
    using Callback = std::function<void(const ResourceRequest&)>;

    explicit ResourceRequest(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    bool IsDone() const { return _done; }
    // The loaded resource once done (nullptr before, or when the load found nothing).
    const std::shared_ptr<const T>& Result() const { return _result; }
    // Runs on the main thread when the load is done; at once when it already is.
    void OnCompleted(Callback callback) {
        if (!callback) {
            return;
        }
        if (_done) {
            callback(*this);
        } else {
            _callbacks.push_back(std::move(callback));
        }
    }

private:
    friend class ResourceLoader;
    void Complete(std::shared_ptr<const T> result) {
        _result = std::move(result);
        _done = true;
        // Taken first: a callback may add another one, which then runs at once.
        std::vector<Callback> callbacks = std::move(_callbacks);
        _callbacks.clear();
        for (Callback& callback : callbacks) {
            callback(*this);
        }
    }

    std::string _path;
    bool _done = false;
    std::shared_ptr<const T> _result;
    std::vector<Callback> _callbacks;
};

}  // namespace Engine
