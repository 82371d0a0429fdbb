#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/FocusNavigator.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "presentation/screens/items/ItemViewBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "tests/presentation/screens/hud/HudFixture.h"

namespace {

// The items popup's rows show an item each and hold no button. With more rows than fit, a player
// without a mouse reaches the list itself with the focus ring and scrolls it with the arrows and the
// page keys.
class ItemsListKeys : public TavlinTest::HudGame {
protected:
    void SetUp() override {
        HudGame::SetUp();
        FinishTutorial();
        navigator = &Engine::FocusNavigator::Install(game.Harness.GetWorld());
    }
    std::string Focused() const {
        const Engine::SceneObject* focused = navigator->Focused();
        return focused != nullptr ? focused->Path() : "(none)";
    }
    void Key(const char* name) { game.Harness.Input().PressKeyNamed(name); }

    Engine::FocusNavigator* navigator = nullptr;
};

TEST_F(ItemsListKeys, AListLongerThanThePopupIsFocusedAndScrolled) {
    Tavlin::ItemsPopupBehaviour& popup = *Stack().ItemsPopup;
    Stack().ShowPopup(popup, true);
    Settle();
    const std::string list = std::string(Popups) + "ItemsPopup/List";
    Key("Tab");
    for (const auto& target : navigator->Targets())
        EXPECT_NE(target.Object->Path(), list) << "the rows all fit: there is nothing to scroll";

    // More kinds of items than the popup shows at once.
    for (int extra = 0; extra < 10; ++extra) {
        game.Harness.GetWorld()
            .InstantiateAs<Tavlin::ItemViewBehaviour>(*popup.ItemViewBehaviourTemplate,
                                                      &popup.ItemsContainer->GetSceneObject())
            .SetData(1);
    }
    Settle(0.3);
    for (int i = 0; i < 8 && Focused() != list; ++i)
        Key("Tab");
    ASSERT_EQ(Focused(), list);
    Engine::ScrollView& view = *game.Harness.Get(list).GetComponent<Engine::ScrollView>();
    const float top = view.ContentPosition().Y;
    Key("Down");
    EXPECT_GT(view.ContentPosition().Y, top) << "Down scrolls the rows";
    EXPECT_EQ(Focused(), list);
    Key("PageDown");
    const float paged = view.ContentPosition().Y;
    EXPECT_GT(paged - top, 2 * view.WheelStep) << "Page Down scrolls by most of the list";
    ASSERT_TRUE(game.Harness.Input().PressButtonNamed("dpup"));
    EXPECT_LT(view.ContentPosition().Y, paged) << "the D-pad scrolls too";
    Key("PageUp");
    EXPECT_FLOAT_EQ(view.ContentPosition().Y, top);
    Key("Up");
    EXPECT_EQ(Focused(), std::string(Popups) + "ItemsPopup/CloseButton") << "above the top the walk goes on";
}

}  // namespace
