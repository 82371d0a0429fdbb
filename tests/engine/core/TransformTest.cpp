/*
 * Checks the arithmetic of moving and turning transforms, and that remembered world answers never
 * go stale. The first tests compare hand-worked positions and directions within a small tolerance.
 * The last one builds two equal scenes, reads one of them beforehand to fill what it remembers,
 * applies the same changes to both and compares long lists of numbers from each. Since both scenes
 * do the same arithmetic, any difference points to an answer that survived a change it depended
 * on.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweening.h"

#include <functional>
#include <vector>

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Rotations go through trigonometry in floats, so a half turn does not land on whole numbers
// exactly; hence the tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

// A camera turned half round and a parent scaled up: Translate walks the object's own axes in world
// units, TranslateLocal the parent's axes in its units.
TEST(TransformHelpers, TranslateMovesAlongTheObjectsOwnAxes) {
    Engine::World world;
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));

    // The half turn about Y points the child's own +Z at world -Z, so one world unit forward ends
    // at z = -1. The parent's scale of 2 makes that -1 / 2 = -0.5 in local units.
    child.GetTransform().Translate({0, 0, 1});
    ExpectNear(child.GetTransform().Position(), {0, 0, -1});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, -0.5f});

    // The child's half turn plays no part here: one unit along the parent's x is 1 * 2 = 2 world
    // units to the right, not to the left.
    child.GetTransform().TranslateLocal({1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {2, 0, -1});
}

TEST(TransformHelpers, RotateTurnsAboutTheObjectsOwnAxes) {
    Engine::World world;
    auto& object = world.CreateObject("Fan");
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalRotation(
        Quaternion::Euler(90, 0, 0));  // tipped forward: its own up is no longer the world up
    // Taken before the turn, because it is the axis the turn must leave in place.
    const Vector3 ownUp = transform.Rotation() * Vector3{0, 1, 0};
    transform.Rotate({0, 90, 0});
    // Turning about its own vertical axis keeps that axis and turns its forward about it.
    ExpectNear(transform.Rotation() * Vector3{0, 1, 0}, ownUp);
    // The quarter turn happens inside the tilt: it carries the own forward (0, 0, 1) to the own
    // right (1, 0, 0), and the tilt is then applied to that. A turn about the world's vertical
    // axis would give another direction.
    ExpectNear(transform.Rotation() * Vector3{0, 0, 1}, Quaternion::Euler(90, 0, 0) * Vector3{1, 0, 0});

    // Many small steps add up like one big one.
    Engine::Transform& icon = world.CreateObject("Icon").GetTransform();
    // 45 steps of 2 degrees make 90, so rounding errors piled up over the steps must stay within
    // the tolerance.
    for (int i = 0; i < 45; ++i) {
        icon.Rotate({0, 0, 1}, 2.0f);
    }
    ExpectNear(icon.Rotation() * Vector3{1, 0, 0}, Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0});
}

// A laboratory of plain transforms (a bay turned and scaled, a table, a dog on it) beside a canvas of
// rectangles (a panel, a row, a label), with somewhere else to move things to.
struct Twin {
    // Members are initialised in the order they are declared: the world has to come first because
    // every object is made from it, and each parent has to stand before its children.
    Engine::World World;
    SceneObject& Lab = World.CreateObject("Lab");
    SceneObject& Bay = World.CreateObject("Bay", &Lab);
    SceneObject& Table = World.CreateObject("Table", &Bay);
    SceneObject& Dog = World.CreateObject("Dog", &Table);
    SceneObject& Other = World.CreateObject("Other");
    // These are made as UI objects because Rect() below dereferences their rectangle without
    // checking for null.
    SceneObject& Canvas = World.CreateUiObject("Canvas");
    SceneObject& Panel = World.CreateUiObject("Panel", &Canvas);
    SceneObject& Row = World.CreateUiObject("Row", &Panel);
    SceneObject& Label = World.CreateUiObject("Label", &Row);
    SceneObject& Side = World.CreateUiObject("Side", &Canvas);

    Twin() {
        Lab.GetTransform().SetLocalPosition({1, 2, 3});
        Bay.GetTransform().SetLocalPosition({4, 0, 1});
        // Turn and uneven scale together make the order in which parent and child are combined
        // matter for everything below the bay.
        Bay.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 10));
        Bay.GetTransform().SetLocalScale({2, 2, 1});
        Table.GetTransform().SetLocalPosition({0.5f, 1, 0});
        Dog.GetTransform().SetLocalPosition({0, 0.25f, -0.1f});
        Other.GetTransform().SetLocalPosition({-7, 0, 2});
        Rect(Canvas).SetSizeDelta({720, 1280});
        // The panel's anchors are fractions of the canvas and its size delta is zero, so its
        // rectangle follows the canvas; the row and the label hang on it in turn. A change at the
        // top therefore has to reach three levels down.
        Rect(Panel).SetAnchorMin({0.1f, 0.2f});
        Rect(Panel).SetAnchorMax({0.9f, 0.8f});
        Rect(Panel).SetSizeDelta({0, 0});
        Rect(Row).SetAnchorMin({0, 1});
        Rect(Row).SetAnchorMax({1, 1});
        Rect(Row).SetPivot({0.5f, 1});
        Rect(Row).SetSizeDelta({-20, 120});
        Rect(Label).SetAnchorMin({0, 0});
        Rect(Label).SetAnchorMax({1, 1});
        Rect(Label).SetSizeDelta({-10, -10});
        Rect(Side).SetSizeDelta({200, 300});
        Rect(Side).SetAnchoredPosition({-150, 40});
    }
    static Engine::RectTransform& Rect(SceneObject& object) { return *object.GetRectTransform(); }

    // Every answer the transforms remember, and answers built on them.
    std::vector<float> Answers() {
        // One flat list lets a single comparison cover everything. The order of the entries is
        // fixed, so the same index means the same answer in both twins.
        std::vector<float> answers;
        const auto add = [&](const Vector3& v) { answers.insert(answers.end(), {v.X, v.Y, v.Z}); };
        const auto addRect = [&](SceneObject& object) {
            const Engine::Rect rect = Rect(object).GetRect();
            answers.insert(answers.end(), {rect.X, rect.Y, rect.Width, rect.Height});
            for (const Vector3& corner : Rect(object).GetWorldCorners())
                add(corner);
        };
        // Each object adds ten numbers: three for position, three for scale, four for rotation.
        // Other and Side are left out, since they matter only as new parents for what is read
        // here.
        for (SceneObject* object : {&Lab, &Bay, &Table, &Dog, &Panel, &Row, &Label}) {
            const Engine::Transform& transform = object->GetTransform();
            add(transform.Position());
            add(transform.LossyScale());
            const Quaternion rotation = transform.Rotation();
            answers.insert(answers.end(), {rotation.X, rotation.Y, rotation.Z, rotation.W});
        }
        add(Dog.GetTransform().TransformPoint({1, 1, 1}));
        for (SceneObject* object : {&Canvas, &Panel, &Row, &Label})
            addRect(*object);
        return answers;
    }
};

// World answers (positions, rectangles) are remembered until the transform or an ancestor changes. In
// each case the answers were read before one change is made twice; after each, they must be exactly
// those of a twin that made the same changes without reading anything before (nothing remembered).
TEST(TransformAnswers, AreThoseOfATwinThatNeverRememberedAfterEveryKindOfChange) {
    // Change gets the round, counted from 1. Most cases scale their values by it so that the
    // second change differs from the first and cannot be mistaken for no change.
    struct Case {
        const char* Name;
        std::function<void(Twin&, int round)> Change;
    };
    // Round 1 starts a one-second move and both rounds step a quarter of a second, so the answers
    // are compared while the tween is still under way. Here the change comes from the engine's
    // frame, not from a setter called by the test.
    const auto moveTween = [](Twin& twin, int round, SceneObject& object, const Vector3& to) {
        if (round == 1)
            Engine::Tweening::LocalMove(object.GetTransform(), to, 1.0f);
        twin.World.StepFrame(0.25);
    };
    const Case cases[] = {
        {"the root moves",
         [](Twin& t, int r) {
             t.Lab.GetTransform().SetLocalPosition({3, 1, 1.0f * r});
         }},
        {"an ancestor turns",
         [](Twin& t, int r) { t.Bay.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 10.0f * r)); }},
        {"an ancestor is scaled",
         [](Twin& t, int r) {
             t.Table.GetTransform().SetLocalScale({1.5f * r, 1, 1});
         }},
        {"an ancestor moves along its own axes",
         [](Twin& t, int r) {
             // A relative move, so the rounds add up: 0.5 and then 1.0 along the bay's own turned
             // x axis, 1.5 in all.
             t.Bay.GetTransform().Translate({0.5f * r, 0, 0});
         }},
        {"the object is put at a world position",
         [](Twin& t, int r) {
             // Setting a world position has to go through the ancestors to find the local one, so
             // a stale ancestor would spoil the stored value as well as the answer.
             t.Dog.GetTransform().SetPosition({2.0f * r, 1, 0});
         }},
        {"an ancestor gets another parent",
         [](Twin& t, int r) { t.Table.SetParent(r == 1 ? &t.Other : &t.Lab, false); }},
        {"an ancestor becomes a root where it stands, then moves",
         [](Twin& t, int r) {
             // Round 1 cuts the table loose with its world pose kept. Round 2 moves it as a root,
             // and the dog must follow without any trace of the lab or the bay.
             if (r == 1)
                 t.Table.SetParent(nullptr, true);
             else
                 t.Table.GetTransform().SetLocalPosition({0, 5, 0});
         }},
        {"an ancestor becomes a rectangle, then is placed",
         [](Twin& t, int r) {
             // The bay starts with a plain transform. The table and the dog hang below it and must
             // take their answers from its replacement.
             t.Bay.UseRectTransform().SetAnchoredPosition({1.0f * r, 2});
         }},
        {"the parent moves mid-tween",
         [=](Twin& t, int r) {
             moveTween(t, r, t.Table, {3, 3, 0});
         }},
        {"the canvas is resized",
         [](Twin& t, int r) {
             // Only the canvas is touched, with heights of 1380 and then 1480; the panel, row and
             // label have to notice by themselves.
             Twin::Rect(t.Canvas).SetSizeDelta({720, 1280.0f + 100 * r});
         }},
        {"the canvas is scaled",
         [](Twin& t, int r) {
             t.Canvas.GetTransform().SetLocalScale({0.5f * r, 0.5f * r, 1});
         }},
        {"the panel's anchors move",
         [](Twin& t, int r) {
             // Round 1 gives anchors from (0.05, 0.1) to (0.95, 0.95), round 2 from (0.1, 0.1) to
             // (0.95, 0.9). Two setters run with no reading in between.
             Twin::Rect(t.Panel).SetAnchorMin({0.05f * r, 0.1f});
             Twin::Rect(t.Panel).SetAnchorMax({0.95f, 1.0f - 0.05f * r});
         }},
        {"the panel's pivot moves",
         [](Twin& t, int r) {
             Twin::Rect(t.Panel).SetPivot({0.2f * r, 0.3f});
         }},
        {"the panel slides mid-tween",
         [=](Twin& t, int r) {
             moveTween(t, r, t.Panel, {0, -400, 0});
         }},
        {"a row is sized as a layout sizes it",
         [](Twin& t, int r) { Twin::Rect(t.Row).SetSizeWithCurrentAnchors(1, 50.0f * r); }},
        {"a row is placed",
         [](Twin& t, int r) {
             Twin::Rect(t.Row).SetAnchoredPosition({5.0f * r, -30});
         }},
        {"a row's size changes",
         [](Twin& t, int r) {
             Twin::Rect(t.Row).SetSizeDelta({-40, 60.0f * r});
         }},
        {"the label is moved in its parent's space",
         [](Twin& t, int r) {
             // Goes past the rectangle's own setters, so the rectangle has to hear of a change
             // made through the plain transform.
             t.Label.GetTransform().SetLocalPosition({10.0f * r, 20, -1});
         }},
        {"a row goes to another panel",
         [](Twin& t, int r) { t.Row.SetParent(r == 1 ? &t.Side : &t.Panel, r == 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // This read is the whole point of the first twin: without it nothing would be remembered
        // and both twins would work everything out afresh.
        Twin remembering;
        (void)remembering.Answers();
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            c.Change(remembering, round);
            // A new twin for each round, because the comparison below reads it and so fills its
            // memory too.
            Twin fresh;
            // Replays every round up to this one, since moves along own axes, tweens and changes
            // of parent build on the state the round before left.
            for (int r = 1; r <= round; ++r)
                c.Change(fresh, r);
            // Exact equality is fair as both sides ran the same operations; a tolerance could hide
            // an answer that is only slightly out of date. The first twin carries on into round 2
            // with the answers just read here.
            EXPECT_EQ(remembering.Answers(), fresh.Answers());
        }
    }
}

}  // namespace
