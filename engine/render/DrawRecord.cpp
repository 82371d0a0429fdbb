/*
 * Collects draw commands with the vertices, texts and clips they refer to, and works out which
 * parts of the screen differ from an earlier record. Each command gets a signature hashed from its
 * own values and the data it refers to, so two records are compared without walking their vertices
 * or texts again. AddChangesSince skips the equal commands at both ends of the lists and passes
 * the bounds of what differs between them to a DirtyRegion.
 */
#include "engine/render/DrawRecord.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace Engine {
namespace {

// A 64-bit mix of the values fed to it, in order.
class Hasher {
public:
    // The old state is mixed into each step, so the same values in another order give another
    // result.
    void Add(std::uint64_t value) {
        _state ^= value + 0x9E3779B97F4A7C15ull + (_state << 6) + (_state >> 2);
        _state *= 0xFF51AFD7ED558CCDull;
        _state ^= _state >> 33;
    }
    // Hashes the bit pattern, so even 0.0 and -0.0 count as different.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const Color& color) {
        Add(color.R);
        Add(color.G);
        Add(color.B);
        Add(color.A);
    }
    void Add(const ScreenRect& rect) {
        Add(rect.X);
        Add(rect.Y);
        Add(rect.Width);
        Add(rect.Height);
    }
    // The length goes in first, then the bytes packed eight to a word, then whatever is left. Ten
    // characters make three steps: 10, the first eight bytes, the last two.
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        std::uint64_t word = 0;
        std::size_t filled = 0;
        for (const char c : text) {
            word = (word << 8) | static_cast<unsigned char>(c);
            if (++filled == 8) {
                Add(word);
                word = 0;
                filled = 0;
            }
        }
        Add(word);
    }
    std::uint64_t Value() const { return _state; }

private:
    std::uint64_t _state = 0xCBF29CE484222325ull;
};

// Bounds are compared separately because SignatureOf leaves them out.
bool Same(const DrawCommand& a, const DrawCommand& b) {
    return a.Signature == b.Signature && a.Bounds == b.Bounds;
}

}  // namespace

void DrawRecord::Clear() {
    _commands.clear();
    _vertices.clear();
    // Only the count is reset; the old layouts stay in _texts for AddText to overwrite.
    _textCount = 0;
    _clips.clear();
}

// The signature is taken now, so the vertices, text and clip that the command refers to must
// already have been added.
void DrawRecord::Add(DrawCommand command) {
    command.Signature = SignatureOf(command);
    _commands.push_back(command);
}

std::uint32_t DrawRecord::AddVertices(std::span<const ScreenVertex> vertices) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    return first;
}

std::uint32_t DrawRecord::AddText(const TextLayout& layout) {
    // Assigning over a kept copy reuses its strings' storage.
    if (_textCount < _texts.size())
        _texts[_textCount] = layout;
    else
        _texts.push_back(layout);
    return static_cast<std::uint32_t>(_textCount++);
}

// Only the latest clip is checked for reuse: clips A, A, B, A get the indices 0, 0, 1, 2.
int DrawRecord::AddClip(const ScreenRect& clip) {
    if (!_clips.empty() && _clips.back() == clip)
        return static_cast<int>(_clips.size()) - 1;
    _clips.push_back(clip);
    return static_cast<int>(_clips.size()) - 1;
}

std::uint64_t DrawRecord::SignatureOf(const DrawCommand& command) const {
    Hasher hash;
    // Packs four small values into one word, eight bits apart, so that they do not overlap while
    // each fits in a byte.
    hash.Add(static_cast<std::uint64_t>(command.What) | static_cast<std::uint64_t>(command.SizesInFlux) << 8 |
             static_cast<std::uint64_t>(command.Horizontal) << 16 |
             static_cast<std::uint64_t>(command.Vertical) << 24);
    hash.Add(command.Rect);
    hash.Add(command.Tint);
    hash.Add(command.First);
    hash.Add(command.Second);
    hash.Add(command.Image != nullptr ? command.Image->Id() : 0u);
    // Hashes the clip's rectangle, not its index, so a shifted clip list alone changes nothing. A
    // fixed marker stands for no clip.
    if (command.Clip >= 0) {
        hash.Add(ClipOf(command));
    } else {
        hash.Add(std::uint64_t{0x5A5A});
    }
    if (command.What == DrawCommand::Kind::Triangles) {
        for (const ScreenVertex& vertex : Vertices(command)) {
            hash.Add(vertex.X);
            hash.Add(vertex.Y);
        }
    }
    if (command.What == DrawCommand::Kind::Text) {
        const TextLayout& layout = Text(command);
        hash.Add(static_cast<std::uint64_t>(layout.Style));
        hash.Add(layout.FontSize);
        hash.Add(layout.LineHeight);
        for (const TextLine& line : layout.Lines) {
            hash.Add(std::string_view(line.Text));
            hash.Add(static_cast<std::uint64_t>(line.Spans.size()));
            for (const TextSpan& span : line.Spans) {
                hash.Add(std::string_view(span.Text));
                // A span without a tint is hashed as -1 in each channel, outside the 0..1 range of
                // real colours.
                hash.Add(span.Tint.value_or(Color{-1.0f, -1.0f, -1.0f, -1.0f}));
            }
        }
    }
    return hash.Value();
}

std::size_t DrawRecord::SameLeadingCommands(const DrawRecord& earlier) const {
    const std::span<const DrawCommand> before = earlier.Commands();
    const std::span<const DrawCommand> now = Commands();
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && Same(before[head], now[head]))
        ++head;
    return head;
}

void DrawRecord::AddChangesSince(const DrawRecord& earlier, DirtyRegion& region) const {
    const std::span<const DrawCommand> before = earlier.Commands();
    const std::span<const DrawCommand> now = Commands();
    const std::size_t head = SameLeadingCommands(earlier);
    std::size_t tail = 0;
    // Stopping at size minus head keeps a command from being counted at both ends. From A B C to A
    // X B C, head is 1 and tail is 2, which leaves only X as changed.
    while (tail < before.size() - head && tail < now.size() - head &&
           Same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    const std::span<const DrawCommand> oldMiddle = before.subspan(head, before.size() - head - tail);
    const std::span<const DrawCommand> newMiddle = now.subspan(head, now.size() - head - tail);
    if (oldMiddle.size() == newMiddle.size()) {
        // The same calls with some changed (a fan turned, a dog's tail wagged): only those count.
        for (std::size_t i = 0; i < newMiddle.size(); ++i) {
            if (!Same(oldMiddle[i], newMiddle[i])) {
                // The old bounds need redrawing to remove what was there, the new ones to show
                // what is there now.
                region.Add(oldMiddle[i].Bounds);
                region.Add(newMiddle[i].Bounds);
            }
        }
        return;
    }
    // With unequal counts the commands cannot be paired by position, so everything between head
    // and tail counts as changed.
    for (const DrawCommand& command : oldMiddle)
        region.Add(command.Bounds);
    for (const DrawCommand& command : newMiddle)
        region.Add(command.Bounds);
}

}  // namespace Engine
