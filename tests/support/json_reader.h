// A small JSON reader for the tests of the command line's JSON output: the
// whole text is one value, nothing may follow it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vandu_test {

struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    bool boolean = false;
    double number = 0.0;
    bool integer = false;  // written without fraction or exponent
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in order

    // The member of that key, or null when there is none.
    const JsonValue* find(const std::string& key) const;
    // The member's number; `fallback` when it is missing or not a number.
    double numberAt(const std::string& key, double fallback = -1.0) const;
};

// Parses `text`; false with `error` set when it is not one JSON value.
bool parseJson(const std::string& text, JsonValue& value, std::string& error);

}  // namespace vandu_test
