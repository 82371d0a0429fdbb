/*
 * Holds the added pages' shared colours as compile-time constants, so they can also fill constexpr
 * tables such as the pager's cards and the roulette's item colours.
 */
#pragma once

#include "engine/render/Color.h"

namespace Tavlin::GalleryPalette {

// The colours of the gallery's added pages, matching its first page.
constexpr Engine::Color Card = Engine::Color::FromHex(0xf6f8fc);
constexpr Engine::Color Ink = Engine::Color::FromHex(0x24324a);
constexpr Engine::Color Muted = Engine::Color::FromHex(0x75839a);
constexpr Engine::Color Blue = Engine::Color::FromHex(0x3d7eff);
constexpr Engine::Color Green = Engine::Color::FromHex(0x2fbf71);
constexpr Engine::Color Orange = Engine::Color::FromHex(0xff9f43);
constexpr Engine::Color Violet = Engine::Color::FromHex(0x8e6cf0);
constexpr Engine::Color Red = Engine::Color::FromHex(0xf0506e);
// Also the resting colour of the pager's dots and the page tabs, which turn Blue when chosen.
constexpr Engine::Color Well = Engine::Color::FromHex(0xe9eef5);
constexpr Engine::Color Row = Engine::Color::FromHex(0xffffff);
constexpr Engine::Color Nav = Engine::Color::FromHex(0xffffff, 0.94f);

}  // namespace Tavlin::GalleryPalette
