#include "engine/render/MessageBox.h"

#include <SDL.h>

namespace Engine {

Result<void> MessageBox::ShowError(const std::string& title, const std::string& message) {
    // SDL shows the box without its video subsystem initialised.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0)
        return {};
    return Failure{SDL_GetError()};
}

}  // namespace Engine
