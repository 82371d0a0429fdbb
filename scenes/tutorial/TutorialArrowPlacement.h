#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

class TutorialArrowAnimationBehaviour;

// Where one tutorial arrow goes: over the control (a UI object) or the laboratory object (a world
// object) its step wants tapped.
struct TutorialArrowPlace {
    // The side of its control a UI arrow stands on, pointing at it; chosen per control so that the
    // arrow, even at the top of its pulse, covers none of the texts and numbers around it.
    enum class Side { Above, Below, Left, Right };

    std::string_view Step;
    // A path; "//" continues with the first object of that name at any depth below (rows of lists,
    // screens embedded in others).
    std::string_view TargetPath;
    bool World = false;
    // Points also in the step-less wait after its step (see TutorialArrowAnimationBehaviour).
    bool AfterStep = false;
    // A smaller arrow, for a control with little room around it.
    bool Tight = false;
    // The target is the arrow's ControlVisibility: hidden while the step lies ahead, shown when it
    // arrives and from then on, so that a new player cannot wander ahead of the tutorial through it.
    bool Reveals = false;
    Side At = Side::Above;
    // Where along that side of the control the tip is, from its left or bottom end (0 to 1).
    float Along = 0.5f;
};

// The tutorial's arrows, placed over their targets by path once the game scenes have loaded. Rows of
// lists are built and rebuilt while the game runs, so after every change to the scene tree (and every
// step change) it gives each target that has none an arrow of its own; an arrow goes with its target.
// Frames that change neither do nothing, and once the tutorial is over nothing is looked up again.
//
// An arrow shows only while nothing covers its control (see IsUncovered); popups open and close by
// activation, so that too is decided again only after a change to the tree.
//
// Development aid: with the environment variable TAVLIN_ARROW_POSITIONS naming a file, the game writes
// there, whenever it changes, one line per arrow that shows: step, target path and the target's
// centre in window pixels from the top-left ("x y step path"). A test in a real window clicks there.
class TutorialArrowPlacementBehaviour : public Engine::Component {
public:
    static constexpr const char* PositionsVariable = "TAVLIN_ARROW_POSITIONS";
    static constexpr const char* ArrowName = "TutorialArrow";

    // Every arrow of the tutorial's rules (TutorialScreenRules) where it stands: the steps' own
    // controls first, then the ways back to them, each in step order.
    static const std::vector<TutorialArrowPlace>& Places();
    // Adds the placing object to the scene being built.
    static void Build(Engine::World& world);

    // The object a target path names, or nullptr.
    static Engine::SceneObject* FindTarget(Engine::World& world, std::string_view path);
    // A UI arrow beside target on the place's side, its tip at the target's edge, or a world arrow
    // above it.
    static TutorialArrowAnimationBehaviour& AddArrow(Engine::SceneObject& target,
                                                     const TutorialArrowPlace& place);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Placed {
        const TutorialArrowPlace* Place = nullptr;
        Engine::Ref<Engine::SceneObject> Target;
        Engine::Ref<TutorialArrowAnimationBehaviour> Arrow;
        // Whether ShowWhenUncovered last let it show.
        bool Shown = true;
    };

    // Whether the tree, the step or the story popup changed since the arrows were last placed.
    bool SceneOrStepChanged() const;
    void PlaceArrows();
    // An arrow is drawn only while nothing covers its control: a control on a popup of the stack needs
    // that popup on top, any other one an empty stack, and the story popup covers everything. So the
    // arrows that lead back to a step (a table, a HUD button) stay out of sight while a popup is up.
    static bool IsUncovered(const Engine::SceneObject& target);
    static void ShowWhenUncovered(Placed& placed);
    void WritePositions();
    std::vector<Placed> _placed;
    bool _resolved = false;
    std::uint64_t _resolvedStructure = 0;
    std::string _resolvedStep;
    bool _resolvedStoryPopup = false;
    std::optional<std::filesystem::path> _positionsFile;
    std::string _lastPositions;
    bool _wrotePositions = false;
    // Whether the controls kept hidden for their steps were shown once the tutorial ended.
    bool _revealedAll = false;
};

}  // namespace Tavlin
