/*
 * Splits a name into words with a regular expression, joins them with "_" and lowers the ASCII
 * letters. Characters that match no alternative are dropped and only separate words.
 */
#include "utils/formatting/StringExtensions.h"

#include <regex>

namespace Tavlin {

std::string StringExtensions::ToUnderscoreCase(std::string_view text) {
    // Compiled once, on first use. The lookahead ends a run of capitals before the next word:
    // "HTTPServer2" gives "http_server_2".
    static const std::regex words(
        R"(([A-Z][a-z]+)|(\d*[a-z]+)|(\d+[A-Z]?(?=[A-Z][a-z]+|$))|(\d+)|([A-Z]+(?=[A-Z][a-z]+))|([A-Z]+))");
    const std::string input(text);
    std::string result;
    for (auto match = std::sregex_iterator(input.begin(), input.end(), words);
         match != std::sregex_iterator(); ++match) {
        if (!result.empty()) {
            result += '_';
        }
        result += match->str();
    }
    // ASCII lower case only: the result must not depend on the process locale.
    for (char& character : result) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return result;
}

}  // namespace Tavlin
