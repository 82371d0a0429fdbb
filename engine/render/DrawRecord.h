#pragma once

#include "engine/render/Color.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Sprite;

// One drawing call of a frame, kept so that the frame can be drawn later, in part, and compared
// with the frame before.
struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, RoundedFill, PanelShadow, Triangles, Sprite, Text };

    Kind What = Kind::Fill;
    bool SizesInFlux = false;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    ScreenRect Rect;                // the rectangle, panel, sprite's rectangle or text's box
    Color Tint;                     // the colour, shade or tint
    float First = 0;                // corner radius, sprite's angle or text's scale
    float Second = 0;               // shadow size
    const Sprite* Image = nullptr;  // drawn within the frame it was recorded in
    std::uint32_t Index = 0;        // first vertex, or the text's layout
    std::uint32_t Count = 0;        // vertices
    int Clip = -1;                  // the clip rectangle it was drawn in, -1 for none
    PixelRect Bounds;               // every pixel it may change, within its clip and the screen
    std::uint64_t Signature = 0;    // of everything above but the bounds and the storage indices
};

// A frame's drawing calls in order, with the clip rectangles, triangle corners and text layouts they
// use, and the part of the screen that differs from another frame's. Storage is kept from frame to
// frame, so that recording a frame like the last allocates nothing.
class DrawRecord {
public:
    void Clear();
    // Adds a command (its Clip, Bounds and storage indices set by the caller) and signs it.
    void Add(DrawCommand command);
    // Storage for what a command refers to; returns the index to put in it.
    std::uint32_t AddVertices(std::span<const ScreenVertex> vertices);
    std::uint32_t AddText(const TextLayout& layout);
    int AddClip(const ScreenRect& clip);

    std::span<const DrawCommand> Commands() const { return _commands; }
    std::span<const ScreenVertex> Vertices(const DrawCommand& command) const {
        return std::span<const ScreenVertex>(_vertices).subspan(command.Index, command.Count);
    }
    const TextLayout& Text(const DrawCommand& command) const { return _texts[command.Index]; }
    const ScreenRect& ClipOf(const DrawCommand& command) const {
        return _clips[static_cast<std::size_t>(command.Clip)];
    }

    // How many commands from the start are the same in both frames.
    std::size_t SameLeadingCommands(const DrawRecord& earlier) const;
    // Adds to region the pixels where this frame's picture may differ from the earlier one's: the bounds
    // of every command that differs, as drawn in either frame. Commands in the same place in both
    // frames (from the start and from the end) that are equal change nothing.
    void AddChangesSince(const DrawRecord& earlier, DirtyRegion& region) const;

private:
    std::uint64_t SignatureOf(const DrawCommand& command) const;

    std::vector<DrawCommand> _commands;
    std::vector<ScreenVertex> _vertices;
    std::vector<TextLayout> _texts;  // copies: a label may lay out again before the frame is drawn
    std::size_t _textCount = 0;
    std::vector<ScreenRect> _clips;
};

}  // namespace Engine
