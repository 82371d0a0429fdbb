#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Which object layers (by name) a camera draws and picks. A mask either lists the layers it takes,
// or takes every layer except those it lists. The default takes every layer.
class LayerMask {
public:
    LayerMask() = default;

    static LayerMask Everything() { return LayerMask{}; }
    static LayerMask Nothing() { return LayerMask{true, {}}; }
    static LayerMask Only(std::initializer_list<std::string_view> layers) { return LayerMask{true, layers}; }
    static LayerMask AllExcept(std::initializer_list<std::string_view> layers) {
        return LayerMask{false, layers};
    }

    bool Contains(std::string_view layer) const {
        for (const std::string& name : _names) {
            if (name == layer) {
                return _listed;
            }
        }
        return !_listed;
    }
    bool operator==(const LayerMask&) const = default;

private:
    LayerMask(bool listed, std::initializer_list<std::string_view> layers) : _listed(listed) {
        for (const std::string_view layer : layers) {
            _names.emplace_back(layer);
        }
    }

    // True: the names are the layers taken; false: the names are the layers left out.
    bool _listed = false;
    std::vector<std::string> _names;
};

}  // namespace Engine
