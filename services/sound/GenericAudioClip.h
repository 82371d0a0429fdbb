#pragma once

#include <optional>
#include <string>

namespace Tavlin {

// Clips every popup plays, by role.
enum class GenericAudioClip { popup_open = 0, popup_close = 1 };

// The clip file name of each generic clip.
class GenericAudioClipFileNames {
public:
    // "UI_open", "UI_close"; nothing for a key without a file name.
    static std::optional<std::string> GetFileName(GenericAudioClip clip) {
        switch (clip) {
            case GenericAudioClip::popup_open:
                return "UI_open";
            case GenericAudioClip::popup_close:
                return "UI_close";
        }
        return std::nullopt;
    }
};

}  // namespace Tavlin
