// libFuzzer target: the reader of root entities, the writer, and a scan of
// what was written.
#include "fuzz_inputs.h"

// Called by libFuzzer for each input; 0 keeps the input eligible for the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vandu_fuzz::readInput(data, size);
    return 0;
}
