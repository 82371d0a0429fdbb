/*
 * Builds the one-line message of a load error from its parts and keeps the parts as separate
 * members for callers that need them.
 */
#include "definitions/DefinitionLoadError.h"

namespace Tavlin {

namespace {

// Absent parts are left out: "Dogs", 3, "Name" and "bad" give "Dogs, row 3, column Name: bad",
// while no row and no column give "Dogs: bad".
std::string Describe(const std::string& table, const std::optional<int>& rowId, const std::string& column,
                     const std::string& reason) {
    std::string text = table;
    if (rowId)
        text += ", row " + std::to_string(*rowId);
    if (!column.empty())
        text += ", column " + column;
    return text + ": " + reason;
}

}  // namespace

// The base class is initialized first, so the message is composed before the strings are moved
// into the members.
DefinitionLoadError::DefinitionLoadError(std::string table, std::optional<int> rowId, std::string column,
                                         std::string reason)
    : std::runtime_error(Describe(table, rowId, column, reason)),
      Table(std::move(table)),
      RowId(rowId),
      Column(std::move(column)),
      Reason(std::move(reason)) {}

}  // namespace Tavlin
