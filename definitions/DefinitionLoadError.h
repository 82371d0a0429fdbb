#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace Tavlin {

// A table text that cannot be loaded: not JSON, no root key, or a member of the wrong type.
// Nothing is stored when it is thrown.
class DefinitionLoadError : public std::runtime_error {
public:
    DefinitionLoadError(std::string table, std::optional<int> rowId, std::string column, std::string reason);

    const std::string Table;         // table name, e.g. "Dogs"
    const std::optional<int> RowId;  // the row's Id when it could be read
    const std::string Column;        // the member name, empty for file-level problems
    const std::string Reason;
};

}  // namespace Tavlin
