#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "presentation/BaseBehaviour.h"

namespace Tavlin {

// Tells the player, once at the start, that the save could not be read, where it was kept and that a
// new game has started (the model moved it aside; see GameModelContext::TakeRefusedSave).
class RefusedSaveNoticeBehaviour : public BaseBehaviour {
public:
    static constexpr std::string_view Title = "Saved game damaged";

    static std::string Message(const std::filesystem::path& keptAs);

protected:
    void AfterGameContextReady() override;
};

}  // namespace Tavlin
