// libFuzzer target: a reader document's load, every body and assembly it
// made walked as a host walks them, and the document released.
#include "fuzz_inputs.h"

// Called by libFuzzer for each input; 0 keeps the input eligible for the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vandu_fuzz::loadInput(data, size);
    return 0;
}
