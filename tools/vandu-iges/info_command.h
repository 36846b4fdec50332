// The info command of the host: reads a file through the translator's
// plug-in entry points, as a framework host does, and prints what the
// reading road gives back.
#pragma once

#include <cstdio>

// vandu-iges info FILE [-o [read:|write:]NAME=VALUE]... [--annotations]
// [--json] [--progress|--quiet]. Exit codes: 0 read, 1 the translation
// failed, 2 usage, 3 input not found or unreadable, 4 the plug-in cannot be
// loaded, 5 nothing to translate, 130 interrupted.
int infoCommand(int argc, char** argv);
// The help of the info command.
void printInfoHelp(FILE* out);
