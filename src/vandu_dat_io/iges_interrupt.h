// The interrupt poll of the data layer, over the host's callback.
//
// The flag belongs to the translation in progress: it is set when the callback
// answers non-zero and stays set until the next top-level scan, read or write
// of the procedural interface starts (`iges_interrupt_scope`) or
// `api_iges_close` runs (`iges_clear_interrupt`). A read nested in another one,
// such as that of an external reference, keeps it, so the outer translation
// still stops.
#pragma once

#include "vandu/iges_interrupt.h"

// Calls the callback, when one is installed, and sets the flag when it answers
// non-zero. Answers the flag (1 interrupted, 0 not).
int has_iges_toolkit_interrupted();

// Clears the flag. For `api_iges_close` and for the start of a top-level call.
void iges_clear_interrupt();

// Put one at the start of every procedural scan, read and write: the outermost
// one clears the flag left by an earlier translation, nested ones leave it.
class iges_interrupt_scope {
public:
    iges_interrupt_scope();
    ~iges_interrupt_scope();
    iges_interrupt_scope(const iges_interrupt_scope&) = delete;
    iges_interrupt_scope& operator=(const iges_interrupt_scope&) = delete;

    // Number of scopes open now.
    static int depth();
};
