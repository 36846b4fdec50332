// The grammar of a mask text ("T 3, 5 7"): the user lists Directory Entry
// numbers or entity types, with an optional inclusive (T) or exclusive (F)
// letter.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "vandu_representation/iges_options_manager.h"

namespace {

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// The token as an int: an optional sign and decimal digits only, within the
// range of int. Anything else ("TRUE"'s "RUE", "3a", "1e3") is no value, so
// a typing slip never masks Directory Entry 0 or type 0.
bool integerToken(const std::string& token, int& value) {
    size_t digits = (token[0] == '+' || token[0] == '-') ? 1 : 0;
    if (digits == token.size()) return false;
    for (size_t i = digits; i < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    errno = 0;
    const long long parsed = std::strtoll(token.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

void KIVOIgesOptionsManager::parseInputString(const char* text, bool& inclusive, int& count, int*& values) {
    std::vector<int> found;
    for (const char* p = text; p && *p;) {
        if (isSeparator(*p)) {
            ++p;
        } else if (*p == 'T' || *p == 'F') {
            inclusive = *p == 'T';
            ++p;
        } else {
            const char* end = p;
            while (*end && !isSeparator(*end)) ++end;
            int value = 0;
            if (integerToken(std::string(p, end), value)) found.push_back(value);
            p = end;
        }
    }
    count = static_cast<int>(found.size());
    if (count > 0) {
        values = new int[found.size()];
        for (size_t i = 0; i < found.size(); ++i) values[i] = found[i];
    }
}
