#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "definitions/DefinitionType.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/SharedRandom.h"
#include "engine/base/WallClock.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "model/driver/ModelDriver.h"
#include "model/driver/RecordJson.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace Tavlin::Testing {

using TempDirectory = TavlinTest::TemporaryFolder;

// Every model event raised on a hub, as compact JSON lines in the order raised.
class EventLog {
public:
    explicit EventLog(Corvane::EventAggregator& hub) {
        RecordJson::PrintEveryEvent(
            hub, [this](const nlohmann::ordered_json& line) { Lines.push_back(line.dump()); });
    }
    std::vector<std::string> Lines;
};

// A model context in a temporary data directory, with the shipped definitions, a fixed clock and a
// seeded random generator. Logs are captured.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::DataDirectory::SetOverride(_directory.Path());
        Engine::WallClock::SetSource([this] { return Now; });
        Engine::SharedRandom::Seed(7);
        Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
        GameDefinitions::Singleton().LoadFromResources();
    }
    void TearDown() override {
        Events.reset();
        Context.reset();
        Engine::WallClock::ResetToSystem();
        Engine::DataDirectory::SetOverride(std::nullopt);
    }

    // A new context (as after a start), recording its events; not loaded.
    void CreateContext() {
        Events.reset();
        Context = std::make_unique<GameModelContext>();
        Events = std::make_unique<EventLog>(Context->GetEventAggregator());
    }
    // A new context that has run LoadProgress.
    void StartGame() {
        CreateContext();
        Context->LoadProgress();
    }
    PlayerModel& Model() { return Context->GetPlayerModel(); }
    PlayerSessionData& State() { return Model().GetPlayer().SessionData; }
    const std::filesystem::path& DataDir() const { return _directory.Path(); }

    static void LoadTable(DefinitionType type, const std::string& json) {
        GameDefinitions::Singleton().LoadFromJSON(type, json);
    }

    // The lines the model driver (tavlin-model) prints for a script run on this test's data directory,
    // its clock starting at now; the run must end well.
    std::vector<std::string> DriverLines(const std::string& script, double now, std::uint64_t seed,
                                         bool skipSaveSync = false) const {
        ModelDriverOptions options;
        options.SkipSaveSync = skipSaveSync;
        options.DataDirectory = DataDir().string();
        options.Now = now;
        options.Seed = seed;
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ModelDriver::Run(options, in, out, err), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream reader(out.str());
        for (std::string line; std::getline(reader, line);)
            lines.push_back(line);
        return lines;
    }
    // The same lines, each read as JSON.
    std::vector<nlohmann::json> DriverJson(const std::string& script, double now, std::uint64_t seed) const {
        std::vector<nlohmann::json> lines;
        for (const std::string& line : DriverLines(script, now, seed))
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Messages of a kind that contain text.
    int CountLogs(Engine::LogKind kind, const std::string& text) const {
        int count = 0;
        for (const auto& [logged, message] : Logs.Messages()) {
            if (logged == kind && message.find(text) != std::string::npos)
                ++count;
        }
        return count;
    }

    double Now = 1'766'480'000.0;
    TavlinTest::LogCapture Logs;
    std::unique_ptr<GameModelContext> Context;
    std::unique_ptr<EventLog> Events;

private:
    TempDirectory _directory;
};

}  // namespace Tavlin::Testing
