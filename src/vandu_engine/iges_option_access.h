// What the option document's accessors share: reading and writing one
// option of the framework's option tree, found by name or through a handle.
#pragma once

#include <string>

#include "kivo/base/kivo_options.h"

namespace iges_option_access {

// The option named so; with `create`, a missing one is made without a value.
inline Gk_Option* find(const char* name, bool create) { return Gk_Option::fetch(name, create); }

// Copies a bool value out; false when there is no option. An option without
// a bool value leaves the flag untouched (the read's result is not examined).
inline bool readBool(const KIVOOption* option, bool& on) {
    if (!option) return false;
    option->GetValue(on);
    return true;
}

inline bool writeBool(KIVOOption* option, bool on) {
    if (!option) return false;
    option->SetValue(on);
    return true;
}

// The value of a bool option, false when it is missing or holds none.
inline bool boolOrFalse(const KIVOOption* option) {
    bool on = false;
    readBool(option, on);
    return on;
}

// "/prefix/suffix", of any length; a null prefix counts as empty.
inline std::string componentPath(const char* prefix, const char* suffix) {
    std::string path = "/";
    if (prefix) path += prefix;
    path += '/';
    path += suffix;
    return path;
}

}  // namespace iges_option_access
