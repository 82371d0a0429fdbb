/*
 * Checks that RequireRef tells whether a reference is set and logs a missing one a single time for
 * each pair of object and field name, with a Ref as well as a shared_ptr.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

#include <memory>

namespace {

class Badge : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Icon;
    std::shared_ptr<int> Data;
};

TEST(RequiredReference, AMissingReferenceWarnsOncePerObjectAndField) {
    TavlinTest::LogCapture capture;
    Engine::World world;
    auto& row = world.CreateObject("Row");
    Badge& badge = row.AddComponent<Badge>();
    // Three failed checks in a row give one warning; the same object's Data field then adds a
    // second one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Engine::RequireRef(badge, "Icon", badge.Icon));
    }
    EXPECT_FALSE(Engine::RequireRef(badge, "Data", badge.Data));
    const auto warnings = capture.OfKind(Engine::LogKind::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "/Row: the required reference \"Icon\" is not set");

    // Set references pass quietly; a reference that went with its object counts as unset.
    auto& icon = world.CreateObject("Icon", &row);
    badge.Icon = &icon;
    EXPECT_TRUE(Engine::RequireRef(badge, "Icon", badge.Icon));
    auto& other = world.CreateObject("Other");
    Badge& second = other.AddComponent<Badge>();
    EXPECT_FALSE(Engine::RequireRef(second, "Icon", second.Icon));
    // The capture still holds Row's two warnings, so 3 means that the passed check added none and
    // Other added one.
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Warning).size(), 3u) << "another object warns on its own";
}

}  // namespace
