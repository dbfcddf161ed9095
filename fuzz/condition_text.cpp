// libFuzzer program over fuzz_targets::readConditionText (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/condition_text/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readConditionText(data, size);
    return 0;
}
