// libFuzzer program over fuzz_targets::readOrderSpec (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/order_spec/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readOrderSpec(data, size);
    return 0;
}
