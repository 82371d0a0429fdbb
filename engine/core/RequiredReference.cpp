/*
 * Takes the failing path of RequireRef: it fetches the world's report service, installing one if
 * there is none, and lets that report's set of keys decide whether a warning is written.
 */
#include "engine/core/RequiredReference.h"

#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <memory>

namespace Engine {

bool ReportMissingReference(const Component& owner, std::string_view field) {
    World& world = owner.GetWorld();
    RequiredReferenceReport* report = world.GetService<RequiredReferenceReport>();
    if (report == nullptr) {
        auto created = std::make_shared<RequiredReferenceReport>();
        report = created.get();
        world.SetService<RequiredReferenceReport>(std::move(created));
    }
    const std::string path = owner.GetSceneObject().Path();
    // The key joins path and field, so two siblings with the same name share it and warn once
    // between them.
    if (report->FirstReport(path + "\n" + std::string(field))) {
        LogSink::Write(LogKind::Warning,
                       path + ": the required reference \"" + std::string(field) + "\" is not set");
    }
    return false;
}

}  // namespace Engine
