#include "support/UiTestFixture.h"

#include "engine/core/PointerHandlers.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Records the pointer hooks a world object receives.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
public:
    std::vector<std::string> Calls;
    void OnPointerDown(PointerEventData&) override { Calls.push_back("down " + Name()); }
    void OnPointerUp(PointerEventData&) override { Calls.push_back("up " + Name()); }
    void OnPointerClick(PointerEventData&) override { Calls.push_back("click " + Name()); }
};

class WorldPickingFixture : public UiTestFixture {
protected:
    WorldPickingFixture() {
        SceneObject& cameraObject = GetWorld().CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 2, -10});
        cameraObject.GetTransform().SetRotation(Quaternion::Euler(10, 0, 0));
        camera = &cameraObject.AddComponent<Camera>();
        near = &AddBox("Near", {0, 0, 0});
        far = &AddBox("Far", {0, 0, 6});
        side = &AddBox("Side", {2.5f, 0, 0});
    }

    SceneObject& AddBox(const std::string& name, const Vector3& position) {
        SceneObject& box = GetWorld().CreateObject(name);
        box.GetTransform().SetPosition(position);
        box.AddComponent<BoxCollider>().Size = {2, 2, 2};
        logs.push_back(&box.AddComponent<PointerLog>());
        return box;
    }

    Camera* camera = nullptr;
    SceneObject* near = nullptr;
    SceneObject* far = nullptr;
    SceneObject* side = nullptr;
    std::vector<PointerLog*> logs;
};

TEST_F(WorldPickingFixture, TapsReachTheNearestColliderThroughTheCamera) {
    ASSERT_TRUE(driver.TapWorld(*side));
    EXPECT_EQ(side->GetComponent<PointerLog>()->Calls,
              (std::vector<std::string>{"down Side", "up Side", "click Side"}));

    // The far box is straight behind the near one: the near one takes the tap.
    ASSERT_TRUE(driver.TapWorld(*far));
    EXPECT_EQ(near->GetComponent<PointerLog>()->Calls.size(), 3u);
    EXPECT_TRUE(far->GetComponent<PointerLog>()->Calls.empty());

    // A press on one box released over another is no click.
    driver.PressWorld(*side);
    driver.ReleaseWorld(*near);
    ASSERT_FALSE(side->GetComponent<PointerLog>()->Calls.empty());
    EXPECT_EQ(side->GetComponent<PointerLog>()->Calls.back(), "up Side");

    // Empty space hits nothing; neither does a point outside the camera's part of the screen.
    driver.Tap({5, 5});
    camera->ViewportRect = {0, 0.5f, 1, 0.5f};
    driver.Tap({540, 100});
    EXPECT_EQ(near->GetComponent<PointerLog>()->Calls.size(), 3u);
}

// A box scaled to nothing (on one axis or all, itself or through its parent) takes no taps, not even
// those aimed elsewhere; it is hit again once it has its size back.
TEST_F(WorldPickingFixture, ABoxScaledToNothingTakesNoTaps) {
    const Vector3 flats[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    SceneObject& holder = GetWorld().CreateObject("Holder");
    holder.GetTransform().SetPosition({0, 0, -3});
    SceneObject& popIn = GetWorld().CreateObject("PopIn", &holder);
    popIn.AddComponent<BoxCollider>().Size = {2, 2, 2};
    auto& popInLog = popIn.AddComponent<PointerLog>();
    for (const Vector3& flat : flats) {
        for (const bool throughParent : {false, true}) {
            (throughParent ? holder : popIn).GetTransform().SetLocalScale(flat);
            ASSERT_TRUE(driver.TapWorld(*side));
            ASSERT_TRUE(driver.TapWorld(*near));
            (throughParent ? holder : popIn).GetTransform().SetLocalScale({1, 1, 1});
        }
    }
    EXPECT_TRUE(popInLog.Calls.empty());
    EXPECT_EQ(side->GetComponent<PointerLog>()->Calls.size(), 3u * 8u);
    EXPECT_EQ(near->GetComponent<PointerLog>()->Calls.size(), 3u * 8u);
    ASSERT_TRUE(driver.TapWorld(*near));
    EXPECT_EQ(popInLog.Calls.size(), 3u) << "grown back, it stands in front of the near box";
}

TEST_F(WorldPickingFixture, TheUiTakesPressesBeforeTheWorld) {
    const auto sidePoint = driver.LocateWorld(*side);
    ASSERT_TRUE(sidePoint.has_value());
    Button& cover = UiBuilder::TextButton(
        canvas, "Cover", RectPlacement::At({0, 0}, {300, 300}, {sidePoint->X - 150, sidePoint->Y - 150}),
        "Cover", Color::White());
    int covers = 0;
    cover.OnClick.AddListener([&] { ++covers; });
    driver.Tap(*sidePoint);
    EXPECT_EQ(covers, 1);
    EXPECT_TRUE(side->GetComponent<PointerLog>()->Calls.empty());

    // Moving the camera moves where the box appears; picking follows.
    cover.GetSceneObject().SetActive(false);
    camera->GetTransform().SetPosition({2.5f, 2, -10});
    const auto moved = driver.LocateWorld(*side);
    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->X, 540, 1.0f);
    driver.Tap(*moved);
    EXPECT_EQ(side->GetComponent<PointerLog>()->Calls.size(), 3u);
}

}  // namespace
}  // namespace Engine
