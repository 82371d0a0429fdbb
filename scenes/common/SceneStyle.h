#pragma once

#include "engine/render/Color.h"

namespace Tavlin::SceneStyle {

// The colours the game's own scenes share.
constexpr Engine::Color Night = Engine::Color::FromHex(0x1b2638);
constexpr Engine::Color Sky = Engine::Color::FromHex(0x233247);
constexpr Engine::Color Card = Engine::Color::FromHex(0xf6f8fc);
constexpr Engine::Color Ink = Engine::Color::FromHex(0x24324a);
constexpr Engine::Color Muted = Engine::Color::FromHex(0x9aa8bd);
constexpr Engine::Color Accent = Engine::Color::FromHex(0xffc94d);
constexpr Engine::Color Blue = Engine::Color::FromHex(0x3d7eff);
constexpr Engine::Color Dim = Engine::Color::FromHex(0x0b1220, 0.6f);
constexpr Engine::Color Floor = Engine::Color::FromHex(0x56667e);
constexpr Engine::Color Wall = Engine::Color::FromHex(0x31425a);

// Canvas heights (units) in a window wider than tall: the HUD's, and the popups' (the tallest popup,
// 1500 units, with a margin). Portrait screens keep the 1080 x 1920 reference.
constexpr float LandscapeHudHeight = 1280.0f;
constexpr float LandscapePopupHeight = 1600.0f;

}  // namespace Tavlin::SceneStyle
