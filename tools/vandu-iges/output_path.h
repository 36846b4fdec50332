// The output file of a command that writes one (copy, dump, convert): the
// checks made before anything is read, and the writer's reasons after a
// write that failed.
#pragma once

#include <functional>
#include <string>

namespace vandu_cli {

// Whether OUT may be written for IN: 0 when it may; else the exit code
// after saying why on standard error: 2 when OUT is IN (also through "./",
// a link or a hard link; IN "-" is none), 1 when the output is refused
// (a folder that is missing or not writable, a target that may not be
// written), in the system's words.
int checkOutput(const std::string& in, const std::string& out);

// Prints the error reports (KIVOError) made since their count was `before`,
// as the writer says why a file was not written; whether there were any.
bool printErrorReportsSince(long before);

// Runs `command` (copy, dump: the procedural reads and writes) so that
// SIGINT, SIGTERM and SIGHUP stop it as they stop convert: what it was
// writing is removed, an older file stays whole, and the exit code is 128
// plus the signal (said on standard error); else the command's own.
int runInterruptibly(const std::function<int()>& command);

}  // namespace vandu_cli
