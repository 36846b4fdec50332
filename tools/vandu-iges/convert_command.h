// The convert command of the host: reads a file through the translator's
// plug-in entry points and writes what it read into a new IGES file
// through the same plug-in's writer, as a framework host converts.
#pragma once

#include <cstdio>

// vandu-iges convert IN OUT [-o [read:|write:]NAME=VALUE]... [--json]
// [--progress|--quiet]. OUT "-" is standard output (the report then goes to
// standard error). Exit codes: 0 written, 1 the translation failed, 2 usage
// (IN and OUT one file included), 3 input not found or unreadable, 4 the
// plug-in cannot be loaded, 5 nothing to translate or nothing added (OUT not
// touched), 130 interrupted.
int convertCommand(int argc, char** argv);
// The help of the convert command.
void printConvertHelp(FILE* out);
