// The user options of the commands that run the plug-in: the table of every
// name the translator's read and write sides read, and the parsing of one
// "-o [read:|write:]NAME=VALUE".
#pragma once

#include <cstdio>
#include <string>

#include "kivo/host/kivo_user_options.h"

namespace vandu_cli {

// Adds one "[read:|write:]NAME=VALUE" to every side that knows the name (of
// those the prefix allows). False with a message on standard error naming
// what is wrong: an unknown name, a value of the wrong type or one that no
// side it goes to acts on, with the values the option takes (the library
// itself ignores such a value without a word). A unit name is taken in any
// case.
bool addUserOption(const std::string& given, KIVOUserOptions& options);

// Whether the options can all be acted on together; false with a message
// on standard error naming two that exclude each other.
bool checkExclusions(const KIVOUserOptions& options);

// The help of -o, then the command's own flags (lines of text), then
// --progress, --quiet, the defaults that surprise users and, per option,
// its sides, type, default and values.
void printHostOptionHelp(FILE* out, const char* ownFlags);

}  // namespace vandu_cli
