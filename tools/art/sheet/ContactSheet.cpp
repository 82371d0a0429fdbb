/*
 * Draws the chosen sprites of an atlas as a grid of labelled cells and saves it as one picture.
 * The names are filtered first, because their number decides the rows and with them the size of
 * the renderer's surface. Each cell then gets a checkerboard, the sprite fitted inside it and its
 * name below. Failure to create the renderer or to save the file is returned as a message.
 */
#include "tools/art/sheet/ContactSheet.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <vector>

namespace Tavlin::Art {
namespace {

constexpr Engine::Color SheetBackground = Engine::Color::FromHex(0x1b2638);
constexpr Engine::Color CellLight = Engine::Color::FromHex(0xc9d2de);
constexpr Engine::Color CellDark = Engine::Color::FromHex(0xb3bfce);
constexpr Engine::Color NameColour = Engine::Color::FromHex(0xf6f8fc);
constexpr int Margin = 8;
constexpr int LabelHeight = 30;

// A checkerboard behind each sprite shows its transparent parts and keeps white glyphs visible.
void DrawChecker(Engine::Renderer& renderer, const Engine::ScreenRect& rect) {
    renderer.FillRoundedRect(rect, 10.0f, CellLight);
    const float square = 20.0f;
    // The clip cuts off squares that overrun the edge: a box 184 wide starts its last column at
    // 180 and shows 4 pixels of it.
    renderer.PushClip(rect);
    for (float y = rect.Y; y < rect.Bottom(); y += square) {
        for (float x = rect.X; x < rect.Right(); x += square) {
            // Counted from the box's own corner, so the pattern looks the same in every cell.
            const int parity =
                static_cast<int>((x - rect.X) / square) + static_cast<int>((y - rect.Y) / square);
            if (parity % 2 == 1) {
                renderer.FillRect({x, y, square, square}, CellDark);
            }
        }
    }
    renderer.PopClip();
}

// The largest rectangle of the sprite's aspect that fits in a box, centred.
Engine::ScreenRect Fit(const Engine::Sprite& sprite, const Engine::ScreenRect& box) {
    // Full width is tried first. With aspect 0.5 in a box of 172 by 172 the height would be 344,
    // so height becomes 172 and width 86, with 43 left free on each side.
    const float aspect = sprite.Aspect();
    float width = box.Width;
    float height = width / aspect;
    if (height > box.Height) {
        height = box.Height;
        width = height * aspect;
    }
    return {box.X + (box.Width - width) * 0.5f, box.Y + (box.Height - height) * 0.5f, width, height};
}

}  // namespace

Engine::Result<int> ContactSheet::Write(const Engine::SpriteAtlas& atlas, const ContactSheetOptions& options,
                                        const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (std::string& name : atlas.Names()) {
        if (options.Filter.empty() || name.find(options.Filter) != std::string::npos) {
            names.push_back(std::move(name));
        }
    }
    // Clamped here as well, so a caller passing zero columns causes no division by zero. Rows
    // round up: 17 names in 8 columns give 3. No names still give one row, so the surface never
    // has zero height.
    const int columns = std::max(1, options.Columns);
    const int cell = std::max(64, options.CellSize);
    const int rows = std::max(1, static_cast<int>((names.size() + columns - 1) / columns));
    Engine::OffscreenRenderer renderer({columns * cell, rows * (cell + LabelHeight)});
    if (!renderer.IsReady()) {
        return Engine::Failure{"the offscreen renderer could not be created"};
    }
    renderer.BeginFrame(SheetBackground);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Cells fill left to right, then down. With 8 columns of 200, index 10 lands at x 400 and
        // y 230, a row being the cell plus its label.
        const float x = static_cast<float>(static_cast<int>(i) % columns * cell);
        const float y = static_cast<float>(static_cast<int>(i) / columns * (cell + LabelHeight));
        const Engine::ScreenRect box{x + Margin, y + Margin, static_cast<float>(cell - 2 * Margin),
                                     static_cast<float>(cell - 2 * Margin)};
        DrawChecker(renderer, box);
        if (auto sprite = atlas.GetSprite(names[i])) {
            renderer.DrawSprite(*sprite,
                                Fit(*sprite, {box.X + 6, box.Y + 6, box.Width - 12, box.Height - 12}),
                                Engine::Color::White(), 0.0f);
        }
        // Long names shrink to fit their cell.
        float fontSize = 17.0f;
        Engine::TextLayout label = Engine::TextLayout::Build(names[i], Engine::FontStyle::Bold, fontSize, 0);
        if (label.Width > static_cast<float>(cell - 4)) {
            // Scales by the ratio of free to measured width: a name 392 wide in a cell of 200 goes
            // from 17 to 8.5. The layout is built for one font size, so it has to be built again.
            fontSize *= static_cast<float>(cell - 4) / label.Width;
            label = Engine::TextLayout::Build(names[i], Engine::FontStyle::Bold, fontSize, 0);
        }
        renderer.DrawText(label, {x, y + static_cast<float>(cell) - 4, static_cast<float>(cell), LabelHeight},
                          1.0f, NameColour, Engine::HorizontalAlignment::Center,
                          Engine::VerticalAlignment::Middle);
    }
    renderer.EndFrame();
    if (const Engine::Result<void> written = renderer.SaveScreenshot(file); !written) {
        return Engine::Failure{written.Error()};
    }
    return static_cast<int>(names.size());
}

}  // namespace Tavlin::Art
