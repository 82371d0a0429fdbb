#include "support/UiTestFixture.h"

#include "engine/core/PointerHandlers.h"
#include "engine/core/Transform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiWorldView.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"
#include "engine/world/WorldSprite.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
namespace {

class TapLog : public Component, public PointerDownHandler, public PointerClickHandler {
public:
    int Downs = 0;
    int Clicks = 0;
    void OnPointerDown(PointerEventData&) override { ++Downs; }
    void OnPointerClick(PointerEventData&) override { ++Clicks; }
};

constexpr Color Background = Color::FromHex(0x102030);
constexpr Color Red = Color::FromHex(0xd02020);
constexpr Color Green = Color::FromHex(0x20c040);
constexpr Color Blue = Color::FromHex(0x2040e0);
constexpr Color Yellow = Color::FromHex(0xf0d020);
constexpr Color Magenta = Color::FromHex(0xe020e0);
constexpr Color ListGrey = Color::FromHex(0x606060);
constexpr Color RowWhite = Color::FromHex(0xf0f0f0);

bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::fabs(a.R - b.R) < tolerance && std::fabs(a.G - b.G) < tolerance &&
           std::fabs(a.B - b.B) < tolerance;
}

std::string Describe(const Color& c) {
    return "(" + std::to_string(ToByte(c.R)) + "," + std::to_string(ToByte(c.G)) + "," +
           std::to_string(ToByte(c.B)) + ")";
}

// Three cameras over one world: the laboratory camera (every layer but "Overlay" and "3DUI"), an
// orthographic overlay camera over it that sees "Overlay" only, and a dog camera that sees "3DUI" and
// is shown by a world view inside a row of a scrolled, masked list.
class WorldViewFixture : public testing::Test {
protected:
    WorldViewFixture()
        : display(DisplaySystem::Install(harness.GetWorld(),
                                         std::make_unique<OffscreenRenderer>(PixelSize{1080, 1920}), false)),
          driver(harness.GetWorld(), display, [this] { harness.Step(); }) {
        World& world = harness.GetWorld();
        Camera& main = AddCamera("Main Camera", {0, 0, -10}, 0.0f);
        main.CullingMask = LayerMask::AllExcept({"Overlay", "3DUI"});
        main.BackgroundColor = Background;
        Camera& overlay = AddCamera("Overlay Camera", {20, 0, -10}, 1.0f);
        overlay.CullingMask = LayerMask::Only({"Overlay"});
        overlay.ClearFlags = CameraClearFlags::DepthOnly;
        overlay.Orthographic = true;
        overlay.OrthographicSize = 5.0f;
        overlay.IsMainCamera = false;
        dogCamera = &AddCamera("Dog Camera", {-50, 0, -10}, 5.0f);
        dogCamera->CullingMask = LayerMask::Only({"3DUI"});
        dogCamera->Orthographic = true;
        dogCamera->OrthographicSize = 1.0f;

        // Laboratory: a red wall the main camera sees, straight ahead above the list.
        floor = AddQuad("Wall", "Default", {0, 0.5f, 0}, {3, 1.5f}, Red);
        // Overlay: a green square the overlay camera shows near the top of the screen.
        badge = AddQuad("Badge", "Overlay", {20, 3, 0}, {1, 1}, Green);
        // Traps: an overlay object in front of the main camera, a laboratory object in front of the
        // overlay camera, a dog-layer object in front of both. None of them may show.
        AddQuad("Overlay Trap", "Overlay", {0, 2, 0}, {1, 1}, Magenta);
        AddQuad("Default Trap", "Default", {20, -3, 0}, {1, 1}, Magenta);
        AddQuad("3DUI Trap", "3DUI", {0, 3.5f, 0}, {1, 1}, Magenta);
        // The dog: a blue body with a yellow head, standing where only the dog camera looks.
        dog = AddQuad("Dog", "3DUI", {-50, -0.3f, 0}, {1.2f, 1.2f}, Blue);
        SceneObject& head = world.CreateObject("Head", dog);
        head.SetLayer("3DUI");
        head.GetTransform().SetLocalPosition({0, 0.75f, -0.1f});
        head.AddComponent<WorldQuad>().Size = {0.6f, 0.4f};
        head.GetComponent<WorldQuad>()->Fill = Yellow;
        head.GetComponent<WorldQuad>()->SortingOrder = 0;

        // A list of rows in a masked viewport; the fourth row holds the dog's view.
        SceneObject& canvas = UiBuilder::Canvas(world, "Canvas");
        list = &UiBuilder::VerticalScrollView(canvas, "List",
                                              RectPlacement::At({0.5f, 0.5f}, {800, 700}, {0, -300}),
                                              ListGrey, 20.0f, LayoutPadding{20, 20, 20, 20});
        list->Inertia = false;
        SceneObject& content = UiBuilder::ContentOf(*list);
        for (int i = 0; i < 6; ++i) {
            Image& row = UiBuilder::Panel(content, "Row " + std::to_string(i),
                                          RectPlacement::At({0.5f, 1}, {760, 300}), RowWhite);
            row.GetSceneObject().AddComponent<LayoutElement>().PreferredHeight = 300.0f;
            if (i == 3) {
                SceneObject& viewObject = UiBuilder::Rectangle(row.GetSceneObject(), "Dog View",
                                                               RectPlacement::At({0.5f, 0.5f}, {300, 300}));
                view = &viewObject.AddComponent<UiWorldView>();
                view->SetCamera(dogCamera);
            }
        }
        harness.Step(2);
    }

    Camera& AddCamera(const std::string& name, const Vector3& position, float depth) {
        SceneObject& object = harness.GetWorld().CreateObject(name);
        object.GetTransform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.Depth = depth;
        return camera;
    }

    SceneObject* AddQuad(const std::string& name, const std::string& layer, const Vector3& position,
                         Vector2 size, Color fill) {
        SceneObject& object = harness.GetWorld().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        WorldQuad& quad = object.AddComponent<WorldQuad>();
        quad.Size = size;
        quad.Fill = fill;
        object.AddComponent<BoxCollider>().Size = {size.X, size.Y, 0.2f};
        object.AddComponent<TapLog>();
        return &object;
    }

    OffscreenRenderer& Offscreen() { return static_cast<OffscreenRenderer&>(display.GetRenderer()); }
    // Pixel at a point given from the bottom-left, like the UI's rectangles.
    Color At(float x, float y) {
        return Offscreen().PixelAt(static_cast<int>(x), 1920 - 1 - static_cast<int>(y));
    }
    Rect ViewRect() {
        display.Ui().UpdateLayout();
        return display.Ui().FindElement(view->GetSceneObject())->PixelRect;
    }
    int CountPixels(const Color& colour) {
        int count = 0;
        for (int y = 0; y < 1920; y += 4) {
            for (int x = 0; x < 1080; x += 4) {
                count += Near(Offscreen().PixelAt(x, y), colour) ? 1 : 0;
            }
        }
        return count;
    }
    void Shot(const std::string& name) {
        const std::filesystem::path file = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / name;
        const Engine::Result<void> shot = driver.Screenshot(file);
        ASSERT_TRUE(shot.Ok()) << shot.Error();
    }

    TestHarness harness;
    DisplaySystem& display;
    InputDriver driver;
    Camera* dogCamera = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* dog = nullptr;
    ScrollView* list = nullptr;
    UiWorldView* view = nullptr;
};

TEST_F(WorldViewFixture, EachCameraDrawsItsLayersOnceAndTheDogStandsInItsRow) {
    Shot("world-views.png");
    EXPECT_EQ(CountPixels(Magenta), 0) << "an object drawn by a camera whose mask leaves its layer out";
    // The main camera's 60 degrees show 11.5 units at the wall's distance: 166 pixels per unit.
    EXPECT_TRUE(Near(At(540, 960 + 0.5f * 166), Red)) << Describe(At(540, 960 + 83)) << ": the wall";
    // The overlay camera is orthographic: 192 pixels per unit, the badge 3 units above the centre.
    EXPECT_TRUE(Near(At(540, 960 + 3 * 192), Green)) << Describe(At(540, 960 + 3 * 192));
    EXPECT_FALSE(Near(At(540 + 110, 960 + 3 * 192), Green)) << "the badge is one unit wide";
    EXPECT_TRUE(Near(At(20, 1900), Background)) << "the overlay camera only draws over the laboratory";

    // The dog's view: not scrolled into the viewport yet, so no dog on the screen at all.
    EXPECT_EQ(CountPixels(Blue), 0);

    // Scroll until the dog's row straddles the bottom of the list's viewport.
    const Rect listRect = display.Ui().FindElement(list->GetSceneObject())->PixelRect;
    list->SetContentPosition({0, 3 * 320 - 450.0f});
    harness.Step(1);
    Shot("world-views-scrolled.png");
    const Rect viewRect = ViewRect();
    ASSERT_LT(viewRect.Y, listRect.Y) << "the view reaches below the list";
    ASSERT_GT(viewRect.Max().Y, listRect.Y + 100) << "and its top part is inside";
    const Vector2 centre = viewRect.Center();
    // Orthographic size 1 over 300 pixels: 150 pixels per unit; the body's centre is 0.3 units down.
    EXPECT_TRUE(Near(At(centre.X, centre.Y - 0.3f * 150 + 30), Blue))
        << Describe(At(centre.X, centre.Y - 15));
    EXPECT_TRUE(Near(At(centre.X, centre.Y + 0.45f * 150), Yellow)) << Describe(At(centre.X, centre.Y + 67));
    EXPECT_TRUE(Near(At(centre.X - 130, centre.Y), RowWhite)) << "the row shows around the dog";
    // Below the list's bottom edge the mask cuts the dog off.
    EXPECT_FALSE(Near(At(centre.X, listRect.Y - 5), Blue)) << Describe(At(centre.X, listRect.Y - 5));
    for (float x = 0; x < 1080; x += 3) {
        ASSERT_FALSE(Near(At(x, listRect.Y - 3), Blue)) << "blue below the list at x=" << x;
    }
    // The dog camera only draws into the view: nothing of it reaches the screen elsewhere.
    EXPECT_GT(CountPixels(Blue), 20);
    EXPECT_LT(CountPixels(Blue), 300 * 300 / 16);
}

TEST_F(WorldViewFixture, AFadedListFadesTheDogWithIt) {
    list->SetContentPosition({0, 3 * 320 - 100.0f});
    list->GetSceneObject().AddComponent<AlphaGroup>().Alpha = 0.5f;
    harness.Step(1);
    const Vector2 centre = ViewRect().Center();
    const Color body = At(centre.X, centre.Y - 20);
    // Half the dog over half of (grey list behind a white row) over the laboratory.
    EXPECT_FALSE(Near(body, Blue)) << Describe(body);
    EXPECT_GT(body.B, body.R + 0.15f) << Describe(body) << ": still blue-ish";
}

TEST_F(WorldViewFixture, TapsRespectTheCamerasThatSeeAnObject) {
    // Through the main camera and through the overlay camera.
    ASSERT_TRUE(driver.TapWorld(*floor));
    EXPECT_EQ(floor->GetComponent<TapLog>()->Clicks, 1);
    ASSERT_TRUE(driver.TapWorld(*badge));
    EXPECT_EQ(badge->GetComponent<TapLog>()->Clicks, 1);

    // The overlay object in front of the main camera is not seen there, so no tap reaches it.
    SceneObject& trap = harness.Get("/Overlay Trap");
    const Vector3 onScreen =
        FindMainCamera(harness.GetWorld())->WorldToScreenPoint(trap.GetTransform().Position());
    driver.Tap({onScreen.X, onScreen.Y});
    EXPECT_EQ(trap.GetComponent<TapLog>()->Downs, 0);
}

TEST_F(WorldViewFixture, ATapOnAWorldViewNeverReachesTheWorldPicker) {
    list->SetContentPosition({0, 3 * 320 - 100.0f});
    harness.Step(1);
    const Vector2 centre = ViewRect().Center();
    EXPECT_EQ(WorldPicker::Pick(harness.GetWorld(), centre), nullptr)
        << "only the dog camera sees something there";
    ASSERT_TRUE(driver.TapWorld(*dog)) << "the dog is found on the screen through its view";
    driver.Tap(centre);
    EXPECT_EQ(dog->GetComponent<TapLog>()->Downs, 0);
    // Even when the view lets pointers through, the tap lands on the row, not on the dog.
    view->SetRaycastTarget(false);
    driver.Tap(centre);
    EXPECT_EQ(dog->GetComponent<TapLog>()->Downs, 0);
}

}  // namespace
}  // namespace Engine
