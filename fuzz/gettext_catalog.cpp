// libFuzzer program over fuzz_targets::readTextCatalogue (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/gettext_catalog/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readTextCatalogue(data, size);
    return 0;
}
