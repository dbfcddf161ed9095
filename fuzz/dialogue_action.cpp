// libFuzzer program over fuzz_targets::readDialogueAction (see fuzz/targets/FuzzTargets.h); seeds in fuzz/corpus/dialogue_action/.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_targets::readDialogueAction(data, size);
    return 0;
}
