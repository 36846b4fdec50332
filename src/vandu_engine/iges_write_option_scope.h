// The write options a writer document's user options set hold for that
// document's conversion only.
//
// The option store is process-wide, and a host runs one conversion after
// another within one start of the engine. So that the second conversion of
// a session writes with its own options (and, where it gives none, with what
// held before the first: the values of the start, or what a caller set
// through the option accessors), the write-side state is kept when a writer
// first takes its user options, and put back when the last writer that took
// them is released.
#pragma once

namespace IGES_WriteOptionScope {

// Called before a writer document's user options are taken; the first
// writer of a scope keeps the write-side state. Joining twice is once.
void join(const void* writer);

// Called when a document is released: the last writer of the scope to go
// puts the kept state back. A document that never joined changes nothing.
void leave(const void* writer);

}  // namespace IGES_WriteOptionScope
