// Mapped files that shrink while they are read.
//
// A file mapped into memory and then shortened by another process loses the
// pages past its new end: touching one raises SIGBUS, which would end the
// process. While at least one mapping is registered here, a handler of
// SIGBUS puts pages of zeros in place of the lost part of a registered
// mapping (from the page touched to the mapping's end: a file only loses
// its tail) and marks the mapping as cut; the access then goes on over
// zeros, and the mapping's owner, which asks `cut` after its reads, ends the
// read with an error. A SIGBUS outside every registered mapping goes to the
// handler that was there before (the default one ends the process as
// before). The handler is installed with the first registration and the
// previous one put back with the last removal, so nothing of it stays once
// no mapping is open.
#pragma once

#include <cstddef>

namespace iges_mapping_guard {

// Registers the mapping [begin, begin + size); its slot, or -1 when every
// slot is taken (the mapping is then not guarded).
int add(const void* begin, size_t size) noexcept;
// Ends the guard of a slot that add gave; before the mapping is unmapped.
void remove(int slot) noexcept;
// Whether the file of the slot's mapping lost pages that were touched.
bool cut(int slot) noexcept;

}  // namespace iges_mapping_guard
