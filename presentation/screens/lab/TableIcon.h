#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "model/ProfessionType.h"

namespace Engine {
class SceneObject;
class Sprite;
class WorldSprite;
class WorldText;
}  // namespace Engine

namespace Tavlin {

// The sprites a table icon shows for one profession; the first one is used.
struct TableIconProfession {
    Tavlin::ProfessionType ProfessionType = ProfessionType::None;
    std::vector<std::shared_ptr<const Engine::Sprite>> Sprites;
};

// The badge floating above a production table: the profession sprite (spinning while the table
// produces), the lock of a locked table and the countdown of a running production.
class TableIcon : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Locked;
    Engine::Ref<Engine::WorldText> RemainingTime;
    Engine::Ref<Engine::WorldSprite> IconSprite;
    std::vector<TableIconProfession> TableIconProfessions;

    void SetData(ProfessionType professionType, bool locked, bool production);
    void SetLocked(bool value);
    void StartProduction();
    void StopProduction();
    bool IsRotating() const { return _isRotating; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowRemainingTime(bool value);

    bool _isRotating = false;
};

}  // namespace Tavlin
