/*
 * Runs each load as a job with two halves: a read on the background thread and a finish on the
 * main thread. Enqueue puts the same job in two queues, one that the thread empties and one that
 * Pump walks in start order every Input phase. The mutex guards the read queue and the flags that
 * pass between the threads; the start-order queue needs no lock because the background thread does
 * not touch it.
 */
#include "engine/render/ResourceLoader.h"

#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/SpriteLibrary.h"

#include <utility>

namespace Engine {

ResourceLoader& ResourceLoader::Of(World& world) {
    if (ResourceLoader* loader = world.GetService<ResourceLoader>()) {
        return *loader;
    }
    auto loader = std::make_shared<ResourceLoader>(world);
    ResourceLoader& result = *loader;
    world.SetService<ResourceLoader>(std::move(loader));
    return result;
}

ResourceLoader::ResourceLoader(World& world) : _world(world) {
    _hook = _world.AddFrameHook(FramePhase::Input, "ResourceLoader", [this] { Pump(); });
    // Started last, once the members that the thread uses exist.
    _thread = std::jthread([this](std::stop_token stop) { RunBackground(stop); });
}

ResourceLoader::~ResourceLoader() {
    // The hook holds a bare pointer to this loader, so it has to go before the loader does.
    _world.RemoveFrameHook(_hook);
    _thread.request_stop();
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void ResourceLoader::Enqueue(std::function<void()> read, std::function<void()> finish) {
    auto job = std::make_shared<Job>();
    // Pump compares this with the current frame: a job started in frame 7 finishes in frame 8 at
    // the earliest.
    job->StartFrame = _world.GetTime().FrameCount();
    job->Read = std::move(read);
    job->Finish = std::move(finish);
    _jobs.push_back(job);
    {
        const std::lock_guard lock(_mutex);
        _toRead.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ResourceLoader::RunBackground(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (!stop.stop_requested()) {
        // Gives false only when a stop is requested and nothing is queued.
        if (!_wake.wait(lock, stop, [this] { return !_toRead.empty(); })) {
            break;
        }
        std::shared_ptr<Job> job = std::move(_toRead.front());
        _toRead.pop_front();
        // Set under the same lock as the pop, so WaitForBackgroundWork cannot see an empty queue
        // while a file is still being read.
        _reading = true;
        // The read runs unlocked, otherwise Enqueue and Pump would block the main thread for as
        // long as the file takes.
        lock.unlock();
        if (job->Read) {
            job->Read();
        }
        lock.lock();
        // Setting the flag under the lock also makes what Read stored visible to the main thread,
        // which checks it under the same lock.
        job->IsRead = true;
        _reading = false;
        _idle.notify_all();
    }
}

void ResourceLoader::WaitForBackgroundWork() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _toRead.empty() && !_reading; });
}

void ResourceLoader::Pump() {
    const int frame = _world.GetTime().FrameCount();
    // Finished in start order; a load started this frame waits for the next one even when it is read.
    while (!_jobs.empty()) {
        const std::shared_ptr<Job> job = _jobs.front();
        if (job->StartFrame >= frame) {
            break;
        }
        {
            const std::lock_guard lock(_mutex);
            if (!job->IsRead) {
                // Stops instead of skipping ahead: a slow first file holds back later ones that
                // are already read, which keeps the start order.
                break;
            }
        }
        // Taken off before Finish runs, so PendingCount no longer counts it and callbacks may
        // start new loads; the local pointer keeps the job alive.
        _jobs.pop_front();
        job->Finish();
    }
}

void ResourceLoader::ReportMissing(const std::string& path) {
    if (_reportedMissing.insert(path).second) {
        LogSink::Write(LogKind::Warning, "Couldn't load resource \"" + path + "\"");
    }
}

std::shared_ptr<ResourceRequest<std::string>> ResourceLoader::LoadTextAsync(std::string_view path) {
    if (!ResourceStore::IsSafePath(path)) {
        ReportMissing(std::string(path));
        return nullptr;
    }
    auto request = std::make_shared<ResourceRequest<std::string>>(std::string(path));
    // Shared by both halves: the read fills it, the finish empties it. It needs no lock of its
    // own, as Finish runs only after IsRead is seen.
    auto text = std::make_shared<std::optional<std::string>>();
    Enqueue([text, path = request->Path()] { *text = ResourceStore::LoadText(path).Optional(); },
            [this, request, text] {
                if (!*text) {
                    ReportMissing(request->Path());
                    request->Complete(nullptr);
                    return;
                }
                request->Complete(std::make_shared<const std::string>(std::move(**text)));
            });
    return request;
}

std::shared_ptr<ResourceRequest<Sprite>> ResourceLoader::LoadSpriteAsync(std::string_view path) {
    if (!ResourceStore::IsSafePath(path)) {
        ReportMissing(std::string(path));
        return nullptr;
    }
    auto request = std::make_shared<ResourceRequest<Sprite>>(std::string(path));
    auto bytes = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
    // A sprite already in the library needs no reading; the file is read off the main thread and
    // decoded on it (SDL surfaces and the library's cache belong to the main thread).
    const bool cached = SpriteLibrary::Shared().IsLoaded(path);
    // A cached sprite still passes through both queues with an empty read, so it finishes in order
    // with the others.
    Enqueue(
        cached ? std::function<void()>()
               : [bytes, path = request->Path()] { *bytes = ResourceStore::ReadBinary(path).Optional(); },
        [request, bytes] {
            // The library reports a missing sprite itself, once per path.
            request->Complete(SpriteLibrary::Shared().Adopt(request->Path(), std::move(*bytes)));
        });
    return request;
}

std::shared_ptr<ResourceRequest<ObjectTemplate>> ResourceLoader::LoadTemplateAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<ObjectTemplate>>(std::string(path));
    // Templates are registered in code: nothing to read, but the answer still comes a frame later
    // like every other load, so that callers see one order of events.
    Enqueue({}, [this, request] {
        // Looked up when the job finishes, so a template registered after the call is still found.
        std::shared_ptr<const ObjectTemplate> found = _world.Templates().Find(request->Path());
        if (!found) {
            ReportMissing(request->Path());
        }
        request->Complete(std::move(found));
    });
    return request;
}

}  // namespace Engine
