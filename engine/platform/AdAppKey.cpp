/*
 * Hands out the ad key fixed at build time and tests whether a text has the form of such a key.
 */
#include "engine/platform/AdAppKey.h"

#include "engine/platform/AdAppKeySetting.h"

namespace Engine {

// Only the length is checked here, not the characters.
static_assert(std::string_view(TAVLIN_AD_APP_KEY).size() == 8, "TAVLIN_AD_APP_KEY must have 8 characters");

std::string_view AdAppKey() {
    return TAVLIN_AD_APP_KEY;
}

bool IsValidAdAppKey(std::string_view key) {
    if (key.size() != 8)
        return false;
    for (const char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace Engine
