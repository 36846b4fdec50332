// libFuzzer target: an IGES to IGES conversion through the host's conversion
// road, so that whatever a read made of the input reaches the writing side.
#include "fuzz_inputs.h"

// Called by libFuzzer for each input; 0 keeps the input eligible for the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vandu_fuzz::convertInput(data, size);
    return 0;
}
