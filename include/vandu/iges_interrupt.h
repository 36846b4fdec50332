// Interrupt callback of the procedural interface. Every long-running step of
// reading polls the callback; once it answers non-zero, the translation in
// progress gives up.
#pragma once

typedef int (*iges_interrupt_callback)();

// Installs the callback; a null pointer removes it.
void iges_set_callback_function(iges_interrupt_callback callback);
// The installed callback, or null.
iges_interrupt_callback iges_get_callback_function();
