// libFuzzer target: an IGES to IGES conversion through the host's conversion
// road, so that whatever a read made of the input reaches the writing side;
// a leading byte 1 .. 7 runs it with one of the other option sets.
#include "fuzz_inputs.h"

// Called by libFuzzer for each input; 0 keeps the input eligible for the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vandu_fuzz::convertFuzzInput(data, size);
    return 0;
}
