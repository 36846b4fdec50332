// The dump command of the host: root entities cut out of an IGES file into
// files of their own beside it.
#pragma once

// vandu-iges dump FILE [DE]: with DE the root of that DE number, else every
// root of the file, each into FILE less ".igs", "_DE<n>.igs". Prints one line
// per file written; 0 when at least one was written, 1 otherwise, 2 for a
// wrong command line.
int dumpCommand(int argc, char** argv);
