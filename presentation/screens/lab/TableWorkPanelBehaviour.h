#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class Slider;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class TableInstanceData;

// The table popup's lower part while its dog works or its coins wait: the dog at the table, how far the
// work has come and what it yields. The countdown follows the clock on every frame while it shows.
class TableWorkPanelBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::Image> DogPicture;
    Engine::Ref<Engine::TextLabel> Title;
    Engine::Ref<Engine::Slider> Progress;
    Engine::Ref<Engine::TextLabel> TimeText;
    Engine::Ref<Engine::TextLabel> YieldText;

    // Shows the panel for the table when a dog works there or its coins wait to be claimed; hides it
    // otherwise. Whether it is shown.
    bool SetData(int tableId);
    void Hide();

    // "Biscuit is at work" / "Biscuit has finished".
    static std::string TitleFor(const std::string& dogName, bool finished);
    // "+25 coins when done" / "25 coins to claim".
    static std::string YieldFor(int coins, bool finished);

protected:
    void Update() override;

private:
    void RefreshProgress(const TableInstanceData& table);

    int _tableId = 0;
};

}  // namespace Tavlin
