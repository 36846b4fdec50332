// libFuzzer target: the scanner and the header reader.
#include "fuzz_inputs.h"

// Called by libFuzzer for each input; 0 keeps the input eligible for the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vandu_fuzz::scanInput(data, size);
    return 0;
}
