#pragma once

#include <memory>
#include <sstream>
#include <string>

namespace Tavlin::Utils {

// How a list's data item reads in a log line: streamed when it can be, through its pointer when it is
// a pointer to something that can, else "?".
template <typename T>
std::string LayoutDataText(const T& data) {
    std::ostringstream text;
    if constexpr (requires {
                      data == nullptr;
                      text << *data;
                  }) {
        if (data != nullptr)
            text << *data;
        else
            text << "null";
    } else if constexpr (requires { text << data; }) {
        text << data;
    } else {
        text << "?";
    }
    return text.str();
}

// Whether a data item stands for nothing (a null pointer); values never do.
template <typename T>
bool IsMissingLayoutData(const T& data) {
    if constexpr (requires { data == nullptr; })
        return data == nullptr;
    else
        return false;
}

}  // namespace Tavlin::Utils
