#pragma once

#include <string>

namespace Engine {

// What a layer of an animation state machine plays now. NormalizedTime counts clip lengths since the state
// began (1 = one full play; it keeps growing past 1, also for clips that do not loop). A state without a
// clip reads 1 at once.
struct AnimatorStateInfo {
    std::string Name;
    std::string Tag;
    float NormalizedTime = 0.0F;
    float Length = 0.0F;
    bool Loop = false;

    bool IsName(const std::string& name) const { return !Name.empty() && Name == name; }
    bool IsTag(const std::string& tag) const { return !Tag.empty() && Tag == tag; }
};

}  // namespace Engine
