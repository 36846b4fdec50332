/*
 * Polls the host's callback into a flag that stays raised until cleared, with a count of open
 * scopes deciding when a new translation clears it.
 */
#include "vandu_dat_io/iges_interrupt.h"

namespace {

iges_interrupt_callback iges_callback_fn = nullptr;
int is_iges_interrupted = 0;
int open_scopes = 0;

}  // namespace

void iges_set_callback_function(iges_interrupt_callback callback) { iges_callback_fn = callback; }

iges_interrupt_callback iges_get_callback_function() { return iges_callback_fn; }

int has_iges_toolkit_interrupted() {
    if (iges_callback_fn != nullptr && iges_callback_fn() != 0) is_iges_interrupted = 1;
    return is_iges_interrupted;
}

void iges_clear_interrupt() { is_iges_interrupted = 0; }

iges_interrupt_scope::iges_interrupt_scope() {
    // Tested before the count goes up: at depth 0 a stale flag is dropped, at 1 or more it stays.
    if (open_scopes == 0) iges_clear_interrupt();
    ++open_scopes;
}

iges_interrupt_scope::~iges_interrupt_scope() { --open_scopes; }

int iges_interrupt_scope::depth() { return open_scopes; }
