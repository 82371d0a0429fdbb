#include "engine/render/MessageBox.h"

#include <SDL.h>

namespace Engine {

bool MessageBox::ShowError(const std::string& title, const std::string& message, std::string* error) {
    // SDL shows the box without its video subsystem initialised.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0)
        return true;
    if (error != nullptr)
        *error = SDL_GetError();
    return false;
}

}  // namespace Engine
