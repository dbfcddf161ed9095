// libFuzzer program over fuzz_targets::readPackedStorage (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/packed_storage/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readPackedStorage(data, size);
    return 0;
}
