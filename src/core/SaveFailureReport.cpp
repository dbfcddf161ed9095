/*
 * Turns the outcomes of successive writes into one notice per run of failures, with failing_
 * telling the first failure from its repeats.
 */
#include "core/SaveFailureReport.h"

#include "engine/base/Log.h"

void SaveFailureReport::record(bool written, const std::string& fileName) {
    if (written) {
        if (failing_) engine::log("Saving works again: %s written", fileName.c_str());
        failing_ = false;
        return;
    }
    if (failing_) return;
    // Set before the notice runs, so lastSaveFailed() is already true inside it.
    failing_ = true;
    ++noticeCount_;
    engine::log("Saving failed: %s was not written; the previous copy stays, and the next save tries again",
                fileName.c_str());
    if (notice_) notice_(fileName);
}
