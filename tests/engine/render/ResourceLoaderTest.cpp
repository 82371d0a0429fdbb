/*
 * Exercises loading of text, sprites and templates through the loader obtained from a World.
 * Reading goes on in the background, but a request becomes done only while World::StepFrame runs,
 * so the cases let the read end with WaitForBackgroundWork and then step a frame that delivers the
 * result and runs the callbacks. They also pin down which frame may deliver, what a missing path
 * yields, and what happens to pending loads when their world is destroyed.
 */
#include "support/LogCapture.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/ResourceLoader.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class ResourceLoaderFixture : public testing::Test {
protected:
    ResourceLoaderFixture() : loader(ResourceLoader::Of(world)) { world.StepFrame(1.0 / 60.0); }

    // Steps frames until the request is done (background reads take real time), at most a few hundred.
    template <typename T>
    int StepUntilDone(const ResourceRequest<T>& request) {
        int frames = 0;
        // The cap keeps a request that never completes from hanging the test. The loop then ends
        // at 500 with the request still pending, so callers have to check the outcome themselves.
        while (!request.IsDone() && frames < 500) {
            loader.WaitForBackgroundWork();
            world.StepFrame(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }

    // Declaration order matters: world must come before loader, whose reference the constructor
    // binds from it, and log, being first, is destroyed after the world.
    TavlinTest::LogCapture log;
    World world;
    ResourceLoader& loader;
};

TEST_F(ResourceLoaderFixture, ATextArrivesOnTheMainThreadInALaterFrame) {
    const int startFrame = world.GetTime().FrameCount();
    const auto request = loader.LoadTextAsync("Definitions/Constants");
    ASSERT_NE(request, nullptr);
    std::vector<int> calledInFrames;
    std::thread::id calledOn;
    request->OnCompleted([&](const ResourceRequest<std::string>& done) {
        calledInFrames.push_back(world.GetTime().FrameCount());
        calledOn = std::this_thread::get_id();
        EXPECT_TRUE(done.IsDone());
        ASSERT_NE(done.Result(), nullptr);
    });
    // With the read over and no frame stepped yet, a request that is still pending shows that
    // delivery waits for the frame, not for the data.
    loader.WaitForBackgroundWork();
    EXPECT_FALSE(request->IsDone()) << "read, but finished only by a frame";
    EXPECT_TRUE(calledInFrames.empty());

    world.StepFrame(1.0 / 60.0);
    ASSERT_TRUE(request->IsDone());
    // Comparing the whole vector checks the frame and the number of calls together: with a
    // startFrame of 1 it must be exactly {2}.
    EXPECT_EQ(calledInFrames, std::vector<int>{startFrame + 1});
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_NE(request->Result()->find('{'), std::string::npos) << "the JSON table's text";
    EXPECT_EQ(loader.PendingCount(), 0u);

    // A callback added once done runs at once, and only once.
    int late = 0;
    request->OnCompleted([&](const ResourceRequest<std::string>&) { ++late; });
    world.StepFrame(1.0 / 60.0);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(calledInFrames.size(), 1u);
}

TEST_F(ResourceLoaderFixture, ALoadStartedInsideAFrameFinishesInTheNextOne) {
    std::shared_ptr<ResourceRequest<std::string>> request;
    int startFrame = 0;
    const auto hook = world.AddFrameHook(FramePhase::Update, "Starter", [&] {
        // The hook runs in both frames below, and this check lets only the first start a load.
        // Waiting inside the hook has the data ready before that frame ends, so a slow read cannot
        // be why the request is still pending.
        if (!request) {
            startFrame = world.GetTime().FrameCount();
            request = loader.LoadTextAsync("Definitions/Constants");
            loader.WaitForBackgroundWork();
        }
    });
    world.StepFrame(1.0 / 60.0);
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->IsDone()) << "not in the frame that started it";
    world.StepFrame(1.0 / 60.0);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(world.GetTime().FrameCount(), startFrame + 1);
    // The hook captures this test's locals by reference, while the world belongs to the fixture
    // and outlives them.
    world.RemoveFrameHook(hook);
}

TEST_F(ResourceLoaderFixture, SpritesAndTemplatesLoadByPath) {
    world.Templates().Register("DynamicPrefabs/Popups/TestPopup", [](SceneObject&) {});
    const auto templ = loader.LoadTemplateAsync("DynamicPrefabs/Popups/TestPopup");
    const auto sprite = loader.LoadSpriteAsync("Sprites/UI/Coin");
    EXPECT_FALSE(templ->IsDone());
    // Only the sprite is waited for; the template has to be done by then as well.
    StepUntilDone(*sprite);
    ASSERT_TRUE(templ->IsDone());
    ASSERT_NE(templ->Result(), nullptr);
    // The name is the last segment of the registered path.
    EXPECT_EQ(templ->Result()->Name, "TestPopup");
    ASSERT_NE(sprite->Result(), nullptr);
    EXPECT_GT(sprite->Result()->Width(), 0);

    // The second load of the sprite is the same shared image.
    const auto again = loader.LoadSpriteAsync("Sprites/UI/Coin");
    StepUntilDone(*again);
    EXPECT_EQ(again->Result(), sprite->Result());
}

TEST_F(ResourceLoaderFixture, AMissingPathCompletesEmptyAndIsReportedOnce) {
    std::vector<std::shared_ptr<ResourceRequest<std::string>>> texts;
    for (int i = 0; i < 3; ++i) {
        texts.push_back(loader.LoadTextAsync("Definitions/NoSuchTable"));
    }
    const auto templ = loader.LoadTemplateAsync("DynamicPrefabs/NoSuchPopup");
    int completed = 0;
    for (const auto& text : texts) {
        text->OnCompleted([&](const ResourceRequest<std::string>& done) {
            ++completed;
            EXPECT_EQ(done.Result(), nullptr);
        });
    }
    StepUntilDone(*texts.back());
    EXPECT_EQ(completed, 3);
    ASSERT_TRUE(templ->IsDone());
    EXPECT_EQ(templ->Result(), nullptr);
    const auto warnings = log.OfKind(LogKind::Warning);
    // Four loads fail, three texts and one template, but they name two distinct paths, hence two
    // warnings, in the order of the requests.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Couldn't load resource \"Definitions/NoSuchTable\"");
    EXPECT_EQ(warnings[1], "Couldn't load resource \"DynamicPrefabs/NoSuchPopup\"");

    // A path that leaves the asset folder gets no request at all.
    EXPECT_EQ(loader.LoadTextAsync("../etc/passwd"), nullptr);
}

// The loader goes with its world while a read may still be under way: nothing is left behind and no
// callback runs after.
TEST(ResourceLoader, AWorldThatGoesDropsItsUnfinishedLoads) {
    TavlinTest::LogCapture log;
    // Declared outside the world's scope, so a callback run during the world's destruction would
    // still have a live variable to set.
    bool called = false;
    {
        World world;
        for (int i = 0; i < 20; ++i) {
            ResourceLoader::Of(world).LoadTextAsync("Definitions/Dogs")->OnCompleted([&](const auto&) {
                called = true;
            });
        }
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Engine
