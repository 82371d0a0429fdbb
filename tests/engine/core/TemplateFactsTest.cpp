/*
 * Checks what a template says about itself before it is built, and how components are found by
 * type or by name. A builder is registered together with declared facts; the facts are read back
 * from the registry entry, and only then is the template instantiated and held against them. The
 * same shop builder then serves typed instantiation, in both its successful and its refused form.
 * The last test stands apart and looks up types in a registry by full and by bare name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace Facts {

// ShopPopup derives from Popup so that the tests can tell an exact type match from a match through
// a base class.
class Popup : public Engine::Component {};
class ShopPopup : public Popup {};
class Unrelated : public Engine::Component {};

}  // namespace Facts

namespace Other {
// Shares its bare name with Facts::ShopPopup, which is what makes the registry lookup by bare name
// ambiguous later on.
class ShopPopup : public Engine::Component {};
}  // namespace Other

namespace {

using Engine::TemplateFacts;
using Engine::Vector2;

// The size and the component set here are the truth that the declared facts are compared with, so
// a change here also changes the expected messages below.
void BuildShop(Engine::SceneObject& root) {
    root.UseRectTransform().SetSizeDelta({800, 600});
    root.AddComponent<Facts::ShopPopup>();
}

TEST(TemplateFacts, ReadWithoutBuildingAndHeldToTheBuild) {
    Engine::World world;
    // Counts runs of the builder, which captures it by reference.
    int builds = 0;
    world.Templates().Register(
        "DynamicPrefabs/Shop",
        [&](Engine::SceneObject& root) {
            ++builds;
            BuildShop(root);
        },
        TemplateFacts::Root<Facts::ShopPopup>().Sized({800, 600}));
    const auto shop = world.Templates().Find("DynamicPrefabs/Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->Facts.RootHas<Facts::ShopPopup>());
    EXPECT_FALSE(shop->Facts.RootHas<Facts::Popup>());  // exact types only
    ASSERT_TRUE(shop->Facts.RootSize);
    EXPECT_EQ(*shop->Facts.RootSize, (Vector2{800, 600}));
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(world.Templates().FindByRootComponent(typeid(Facts::ShopPopup), "DynamicPrefabs/"),
              std::vector<std::string>{"DynamicPrefabs/Shop"});

    Engine::SceneObject& built = world.Instantiate(*shop);
    EXPECT_TRUE(shop->Facts.Check(built).empty());
}

TEST(TemplateFacts, CheckNamesEveryContradiction) {
    Engine::World world;
    // Each case registers the same builder again under the name "T" with different facts, so a
    // reported problem can only come from the declaration.
    struct Case {
        const char* Name;
        TemplateFacts Facts;
        std::vector<std::string> Problems;
    };
    const std::vector<Case> cases = {
        {"matching", TemplateFacts::Root<Facts::ShopPopup>().Sized({800, 600}), {}},
        {"missing component", TemplateFacts::Root<Facts::Unrelated>(), {"the root has no Facts::Unrelated"}},
        {"other size", TemplateFacts{}.Sized({10, 20}), {"the root rectangle is 800x600, not 10x20"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        const auto made = world.Templates().Register("T", BuildShop, testCase.Facts);
        EXPECT_EQ(made->Facts.Check(world.Instantiate(*made)), testCase.Problems);
    }
    // An empty builder leaves the root without a rectangle, so there is no size to compare and the
    // message differs from that of a wrong size.
    const auto plain = world.Templates().Register(
        "Plain", [](Engine::SceneObject&) {}, TemplateFacts{}.Sized({1, 1}));
    EXPECT_EQ(plain->Facts.Check(world.Instantiate(*plain)),
              std::vector<std::string>{"a size is declared but the root has no rectangle"});
}

TEST(InstantiateAs, ReturnsTheComponentAskedForOrNamesTemplateAndBothTypes) {
    Engine::World world;
    world.Templates().Register("DynamicPrefabs/Shop", BuildShop);
    auto& parent = world.CreateObject("Parent");

    Facts::Popup& popup = world.InstantiateAs<Facts::Popup>("DynamicPrefabs/Shop", &parent);
    // Asking for the base class finds the derived component, unlike RootHas above, which matches
    // exact types.
    EXPECT_NE(dynamic_cast<Facts::ShopPopup*>(&popup), nullptr);
    EXPECT_EQ(popup.GetSceneObject().Parent(), &parent);

    try {
        world.InstantiateAs<Facts::Unrelated>("DynamicPrefabs/Shop", &parent);
        FAIL() << "a wrong type must not instantiate";
    } catch (const Engine::TemplateTypeError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"Shop\""), std::string::npos) << message;
        EXPECT_NE(message.find("Facts::Unrelated"), std::string::npos) << message;
        EXPECT_NE(message.find("Facts::ShopPopup"), std::string::npos) << message;
    }
    // The refused copy is counted only after a frame has been stepped; the one child left is the
    // popup made first.
    world.StepFrame(0.01);
    EXPECT_EQ(parent.ChildCount(), 1);  // the wrong copy went again

    EXPECT_THROW(world.InstantiateAs<Facts::Popup>("DynamicPrefabs/Missing"), Engine::TemplateTypeError);
}

TEST(ComponentTypeRegistry, FullNamesAndUnambiguousBareNames) {
    Engine::ComponentTypeRegistry registry;
    registry.Register<Facts::ShopPopup>();
    registry.Register<Facts::Popup>();
    EXPECT_EQ(registry.Find("Facts::ShopPopup"), std::type_index(typeid(Facts::ShopPopup)));
    EXPECT_EQ(registry.Find("Popup"), std::type_index(typeid(Facts::Popup)));
    EXPECT_FALSE(registry.Find("Missing"));
    EXPECT_FALSE(registry.Find(""));

    // Until now one ShopPopup was known; the second one makes its bare name useless but leaves
    // both full names working.
    registry.Register<Other::ShopPopup>();
    EXPECT_FALSE(registry.Find("ShopPopup"));  // two namespaces: the bare name is ambiguous
    EXPECT_EQ(registry.Find("Other::ShopPopup"), std::type_index(typeid(Other::ShopPopup)));
    EXPECT_EQ(registry.Names(),
              (std::vector<std::string>{"Facts::Popup", "Facts::ShopPopup", "Other::ShopPopup"}));
}

}  // namespace
