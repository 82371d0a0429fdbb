#pragma once

#include <string_view>

namespace Engine {

// The application key the game is registered under with the ad service: a build setting
// (TAVLIN_AD_APP_KEY in the CMake cache), checked at configure time.
std::string_view AdAppKey();

// Whether a text is an application key: exactly 8 lowercase hexadecimal characters.
bool IsValidAdAppKey(std::string_view key);

}  // namespace Engine
