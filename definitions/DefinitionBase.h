#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavlin {

// A column that a row of the table's file lacks: its field kept the empty value (0 or an empty text),
// which no rule should read by mistake. The checker reports each one.
struct DefinitionAbsentColumn {
    std::optional<int> RowId;  // none when the row lacks its Id
    std::size_t Position = 0;  // the row's place in the file, from 1
    std::string Column;
    bool Number = false;  // an integer column (it reads as 0), else a text (it reads as empty)
};

// A loaded table of rows of type T in file order (rows with Id < 1 removed).
// Every lookup scans Data from the first row and returns the first match, or nullptr.
template <typename T>
class DefinitionBase {
public:
    using RowType = T;

    virtual ~DefinitionBase() = default;

    std::vector<T> Data;
    // The columns that the loaded file's rows lack, besides those a row may leave out.
    std::vector<DefinitionAbsentColumn> AbsentColumns;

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
