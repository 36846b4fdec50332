// Reading one user option off a representation: the option is asked for by
// name, and its value is taken only when the ask succeeds, an option comes
// back and the value can be read in the type asked.
#pragma once

#include <string>

#include "kivo/base/kivo_options.h"
#include "kivo/document/kivo_representation.h"

namespace iges_user_option {

// True, with `value` filled, when the user gave the option in a type
// readable as T; otherwise false and `value` untouched.
template <class T>
bool read(KIVORepresentation& rep, const char* name, T& value) {
    KIVOOption* option = nullptr;
    if (!KIVRResult::IsSuccess(rep.GetUserOption(name, option)) || !option) return false;
    T got{};
    if (!KIVRResult::IsSuccess(option->GetValue(got))) return false;
    value = got;
    return true;
}

// A text option as UTF-8.
inline bool readText(KIVORepresentation& rep, const char* name, std::string& text) {
    KIVOString value;
    if (!read(rep, name, value)) return false;
    text = value.toUtf8();
    return true;
}

}  // namespace iges_user_option
