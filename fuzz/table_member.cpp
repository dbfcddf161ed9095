// libFuzzer program over fuzz_targets::readTableMember (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/table_member/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readTableMember(data, size);
    return 0;
}
