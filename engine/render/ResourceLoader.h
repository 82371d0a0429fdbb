#pragma once

#include "engine/base/ResourceRequest.h"
#include "engine/core/World.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {

class Sprite;
struct ObjectTemplate;

// Loads resources without holding up the frame: files are read on a background thread, and each
// request is finished on the main thread early in a later frame (the Input phase), where its
// callbacks run. A path where nothing loads is reported once ("Couldn't load resource …"); its
// request is done with an empty result. A world service: Of(world) installs it on first use.
class ResourceLoader {
public:
    static ResourceLoader& Of(World& world);

    explicit ResourceLoader(World& world);
    // Waits for the file being read, drops the rest; unfinished requests never complete.
    ~ResourceLoader();
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // A text resource (by ResourceStore::LoadText's rules). Nothing for a path the store refuses.
    std::shared_ptr<ResourceRequest<std::string>> LoadTextAsync(std::string_view path);
    // A sprite by resource path, shared with SpriteLibrary's cache (which reports a missing one).
    std::shared_ptr<ResourceRequest<Sprite>> LoadSpriteAsync(std::string_view path);
    // An object template registered under a path in the world's template registry.
    std::shared_ptr<ResourceRequest<ObjectTemplate>> LoadTemplateAsync(std::string_view path);

    // Requests started and not yet finished.
    std::size_t PendingCount() const { return _jobs.size(); }
    // Blocks until the background thread has read every file asked for so far (tests, tools); the
    // requests still finish in the next frame.
    void WaitForBackgroundWork();

private:
    struct Job {
        int StartFrame = 0;
        // Runs on the background thread (may be empty).
        std::function<void()> Read;
        // Runs on the main thread once read, in a later frame.
        std::function<void()> Finish;
        bool IsRead = false;  // guarded by _mutex
    };

    void Enqueue(std::function<void()> read, std::function<void()> finish);
    void Pump();
    void RunBackground(std::stop_token stop);
    void ReportMissing(const std::string& path);

    World& _world;
    World::FrameHookId _hook = 0;
    std::deque<std::shared_ptr<Job>> _jobs;  // main thread only, in start order
    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _idle;
    std::deque<std::shared_ptr<Job>> _toRead;  // guarded by _mutex
    bool _reading = false;                     // guarded by _mutex
    std::set<std::string> _reportedMissing;
    std::jthread _thread;
};

}  // namespace Engine
