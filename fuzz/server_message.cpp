// libFuzzer program over fuzz_targets::readServerAnswer (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/server_message/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readServerAnswer(data, size);
    return 0;
}
