#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tavlin {

// A loaded table of rows of type T in file order (rows with Id < 1 removed).
// Every lookup scans Data from the first row and returns the first match, or nullptr.
template <typename T>
class DefinitionBase {
public:
    using RowType = T;

    virtual ~DefinitionBase() = default;

    std::vector<T> Data;

    // Called once by the loader after Data is filled.
    virtual void Init() {}

    // The first row whose Id equals id.
    const T* GetById(int id) const {
        for (const T& row : Data) {
            if (row.Id == id)
                return &row;
        }
        return nullptr;
    }

    // The first row whose key (IdString, or the decimal Id when IdString is empty) equals id exactly.
    const T* GetById(std::string_view id) const {
        for (const T& row : Data) {
            if (row.IdString.empty() ? std::to_string(row.Id) == id : row.IdString == id)
                return &row;
        }
        return nullptr;
    }
    const T* GetById(const char* id) const { return GetById(std::string_view(id)); }
};

}  // namespace Tavlin
