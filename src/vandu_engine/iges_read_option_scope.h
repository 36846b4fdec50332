// The read options a reader document's user options set hold for that
// document's read only.
//
// The option store is process-wide, and a host reads one document after
// another within one start of the engine. So that the second read of a
// session reads with its own options (and, where it gives none, with what
// held before the first: the values of the start, or what a caller set
// through the option accessors), the read-side state is kept when a reader
// first takes its user options, and put back when the last reader that took
// them is released. The writer's scope keeps and puts back the rest, so the
// two can close in either order.
#pragma once

class KIVOOption;

namespace IGES_ReadOptionScope {

// Called before a reader document's user options are taken; the first
// reader of a scope keeps the read-side state. Joining twice is once.
void join(const void* reader);

// Called when a document is released: the last reader of the scope to go
// puts the kept state back. A document that never joined changes nothing.
void leave(const void* reader);

// Whether the option is read-side state only (no write option sets it),
// which the writer's scope leaves to this one.
bool ownsOption(const KIVOOption* option);

}  // namespace IGES_ReadOptionScope
