#pragma once

#include <functional>
#include <vector>

namespace Tavlin {

// Equality test of two items; the first argument is the item already kept.
template <typename T>
using IsEqualComparison = std::function<bool(const T&, const T&)>;

// Sequence helpers.
class ArrayUtils {
public:
    // The distinct items in order of first appearance; counts[i] is how often result[i] occurred.
    template <typename T>
    static std::vector<T> GenerateUniqueWithCounts(const std::vector<T>& items,
                                                   const IsEqualComparison<T>& isEqual,
                                                   std::vector<int>& counts) {
        std::vector<T> unique;
        counts.clear();
        for (const T& item : items) {
            bool found = false;
            for (std::size_t index = 0; index < unique.size(); ++index) {
                if (isEqual(unique[index], item)) {
                    ++counts[index];
                    found = true;
                    break;
                }
            }
            if (!found) {
                unique.push_back(item);
                counts.push_back(1);
            }
        }
        return unique;
    }
};

}  // namespace Tavlin
