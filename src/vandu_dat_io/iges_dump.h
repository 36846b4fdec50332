// The names of the files the entity dump writes.
#pragma once

#include <string>

// The dump file of the entity `DE` of the file at `input`: the input path
// without its last four characters (its ".igs"), then "_DE", the number and
// ".igs". A path of four characters or fewer keeps every character, so the
// name never loses the whole path. The name is as long as it needs to be;
// whether the system can make such a file is the writer's question.
std::string iges_dump_file_name(const char* input, int DE);
