// libFuzzer program over fuzz_targets::readSettingsFile (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/settings_file/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readSettingsFile(data, size);
    return 0;
}
