/*
 * Checks the object tree and its geometry in small worlds built by hand: lookup by path and
 * component type, sibling order, reparenting, transforms, rectangle layout and templates. World
 * positions follow from local values and the chain of parents, so the tests change one link and
 * compare the result with worked-out numbers. A refused reparenting leaves the tree as it was, an
 * unknown template gives null, and both log an error.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

class Marker : public Engine::Component {};
class SpecialMarker : public Marker {};

TEST(SceneTree, FindByPathSiblingOrderAndLastSibling) {
    Engine::World world;
    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root);
    auto& b = world.CreateObject("B", &root);
    auto& leaf = world.CreateObject("Leaf", &b);
    leaf.SetActive(false);
    EXPECT_EQ(root.Find("B/Leaf"), &leaf);
    EXPECT_EQ(world.FindObject("/Root/B/Leaf"), &leaf);  // inactive objects are found too
    EXPECT_EQ(world.FindObject("Root/Missing"), nullptr);
    EXPECT_EQ(leaf.Path(), "/Root/B/Leaf");
    EXPECT_EQ(a.SiblingIndex(), 0);
    a.SetAsLastSibling();
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_EQ(&root.GetChild(0), &b);
    // With two children the last index is 1, so 5 becomes 1 and B ends up behind A again.
    b.SetSiblingIndex(5);  // clamped
    EXPECT_EQ(&root.GetChild(1), &b);
}

TEST(SceneTree, ReparentingIntoOwnSubtreeIsRefused) {
    TavlinTest::LogCapture capture;
    Engine::World world;
    auto& root = world.CreateObject("Root");
    auto& child = world.CreateObject("Child", &root);
    // Accepting this would make Root and Child each other's parent, a loop with no top at which a
    // walk through the parents could end.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Error).size(), 1u);
}

TEST(SceneTree, GetComponentByExactAndDerivedType) {
    Engine::World world;
    auto& root = world.CreateObject("Root");
    auto& child = world.CreateObject("Child", &root);
    auto& special = child.AddComponent<SpecialMarker>();
    EXPECT_EQ(child.GetComponent<Marker>(), &special);
    EXPECT_EQ(child.GetComponentExact<Marker>(), nullptr);
    EXPECT_EQ(child.GetComponentExact<SpecialMarker>(), &special);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &special);
    // The search upwards begins with the object itself, so Child's own transform is found before
    // Root's.
    EXPECT_EQ(child.GetComponentInParent<Engine::Transform>(), &child.GetTransform());
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &special);
}

TEST(Transforms, WorldPositionCombinesParentsAndReparentingKeepsOrNot) {
    Engine::World world;
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The parent's scale, rotation and position apply in that order: (1, 0, 0) becomes (2, 0, 0),
    // then (0, 2, 0), then (10, 2, 0).
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().Position(), Vector3{10, 2, 0}));
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().LossyScale(), Vector3{2, 2, 2}));

    auto& other = world.CreateObject("Other");
    other.GetTransform().SetLocalPosition({-5, 0, 0});
    child.SetParent(&other, true);
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().Position(), Vector3{10, 2, 0}));
    // The world position is kept, so the local one is worked out anew: 10 - (-5) = 15. Other is
    // unscaled, so the child has to carry the factor 2 itself.
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().LocalPosition(), Vector3{15, 2, 0}));
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().LossyScale(), Vector3{2, 2, 2}));

    // With false the local values stay and the world position jumps: (15, 2) is doubled to (30,
    // 4), turned to (-4, 30) and moved to (6, 30).
    child.SetParent(&parent, false);
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().LocalPosition(), Vector3{15, 2, 0}));
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(ApproximatelyEqual(child.GetTransform().Position(), Vector3{0, 0, 0}, 1e-3f));
}

TEST(Transforms, RectTransformPlacesByAnchorsPivotAndSize) {
    Engine::World world;
    auto& canvas = world.CreateUiObject("Canvas");
    auto& canvasRect = *canvas.GetRectTransform();
    canvasRect.SetSizeDelta({800, 600});
    canvasRect.SetPivot({0, 0});  // world origin at the lower-left corner
    auto& panel = world.CreateUiObject("Panel", &canvas);
    auto& rect = *panel.GetRectTransform();
    // Stretched over the right half, inset 10 on every side.
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({-20, -20});
    rect.SetPivot({0.5f, 0.5f});
    // The anchors span 400 x 600 of the canvas, and the size delta of -20 on both axes leaves 380
    // x 580.
    EXPECT_EQ(rect.GetRect().Size(), (Vector2{380, 580}));
    // The pivot lies in the middle of the anchored area, at (600, 300), so the corners are 190 and
    // 290 away from it; index 0 is the lower left and 2 the upper right.
    const auto corners = rect.GetWorldCorners();
    EXPECT_TRUE(ApproximatelyEqual(corners[0], Vector3{410, 10, 0}));
    EXPECT_TRUE(ApproximatelyEqual(corners[2], Vector3{790, 590, 0}));

    auto& badge = world.CreateUiObject("Badge", &panel);
    auto& badgeRect = *badge.GetRectTransform();
    badgeRect.SetAnchorMin({1, 1});
    badgeRect.SetAnchorMax({1, 1});
    badgeRect.SetPivot({1, 1});
    badgeRect.SetSizeDelta({50, 40});
    badgeRect.SetAnchoredPosition({-5, -5});
    // The panel's upper right corner (790, 590), less 5 on both axes.
    EXPECT_TRUE(ApproximatelyEqual(badgeRect.GetWorldCorners()[2], Vector3{785, 585, 0}));
    // Axis 0 is the width. With the pivot on the right edge the extra 20 units grow to the left
    // and the upper right corner stays in place.
    badgeRect.SetSizeWithCurrentAnchors(0, 70);
    EXPECT_EQ(badgeRect.GetRect().Width, 70);

    // Moving the badge elsewhere while keeping its world position changes its anchored position.
    badge.SetParent(&canvas, true);
    // The anchor is now the canvas corner (800, 600), so the anchored position has to become (-15,
    // -15).
    EXPECT_TRUE(ApproximatelyEqual(badgeRect.GetWorldCorners()[2], Vector3{785, 585, 0}));
}

TEST(Templates, RegisteredTemplateKeepsNameAndWorldPositionWhenAsked) {
    Engine::World world;
    world.Templates().Register("DynamicPrefabs/Popups/Shop", [](Engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({3, 4, 0});
        root.AddComponent<Marker>();
    });
    auto& parent = world.CreateObject("Container");
    parent.GetTransform().SetLocalPosition({100, 0, 0});

    auto* local = world.Instantiate("DynamicPrefabs/Popups/Shop", &parent, false);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Name(), "Shop");
    EXPECT_NE(local->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(ApproximatelyEqual(local->GetTransform().Position(), Vector3{103, 4, 0}));

    auto* kept = world.Instantiate("DynamicPrefabs/Popups/Shop", &parent, true);
    ASSERT_NE(kept, nullptr);
    // Staying at (3, 4, 0) under a parent at x = 100 takes a local x of -97.
    EXPECT_TRUE(ApproximatelyEqual(kept->GetTransform().Position(), Vector3{3, 4, 0}));
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(world.Templates().List("DynamicPrefabs/"),
              (std::vector<std::string>{"DynamicPrefabs/Popups/Shop"}));

    TavlinTest::LogCapture capture;
    EXPECT_EQ(world.Instantiate("DynamicPrefabs/Missing"), nullptr);
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Error).size(), 1u);
}

}  // namespace
