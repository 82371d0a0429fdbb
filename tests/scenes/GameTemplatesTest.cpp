#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/DataDirectory.h"
#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "scenes/GameScenes.h"
#include "scenes/common/PopupTemplates.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

// Every template the game registers says truthfully what its root carries and how big it is, so code
// that reads the facts without building (the popup container, list layouts) can trust them.
// The application's templates load and write the player's save: in a folder of the test's own, never in
// the data folder of whoever runs the tests (which other runs share).
class TestDataFolder {
public:
    TestDataFolder() { Engine::DataDirectory::SetOverride(_folder.Path()); }
    ~TestDataFolder() { Engine::DataDirectory::SetOverride(std::nullopt); }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

private:
    TavlinTest::TemporaryFolder _folder;
};

TEST(GameTemplates, DeclaredFactsMatchWhatEachBuildMakes) {
    const TestDataFolder data;
    TavlinTest::LogCapture log;
    Engine::World world;
    Tavlin::GameScenes::Register(world);
    const std::vector<std::string> paths = world.Templates().List("");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto made = world.Templates().Find(path);
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->Facts.RootComponents.empty()) << "every game template declares its root";
        Engine::SceneObject& built = world.Instantiate(*made);
        EXPECT_EQ(made->Facts.Check(built), std::vector<std::string>{});
        world.Destroy(built);
    }
    world.StepFrame(0.01);
}

TEST(GameTemplates, EveryGamePopupHasItsTemplateAndItsTypeName) {
    const TestDataFolder data;
    Engine::World world;
    Tavlin::GameScenes::Register(world);
    for (const std::string& name : Tavlin::PopupTemplates::GamePopupNames()) {
        SCOPED_TRACE(name);
        const auto made = world.Templates().Find(Tavlin::PopupTemplates::PathOf(name));
        ASSERT_NE(made, nullptr);
        ASSERT_FALSE(made->Facts.RootComponents.empty());
        const std::string typeName =
            Engine::ComponentTypeRegistry::ReadableName(made->Facts.RootComponents.front());
        EXPECT_EQ(Engine::ComponentTypeRegistry::Shared().Find(typeName), made->Facts.RootComponents.front());
        EXPECT_TRUE(made->Facts.RootSize.has_value());
    }
}

}  // namespace
