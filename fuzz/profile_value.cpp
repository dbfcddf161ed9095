// libFuzzer program over fuzz_targets::readProfileValue (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/profile_value/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readProfileValue(data, size);
    return 0;
}
