#pragma once
// What the player hears of saves that fail. The profile tells it the outcome of every write of its files
// (save, the backup and the day's snapshot); a write that fails (an unwritable folder, a full disk, any write
// error) leaves the good copy on disk as it was, and the next save point simply writes again. The player is told
// once per run of failures, in the game's own notice (the start-up wires `setNotice` to a notice over the running
// scene); a save that succeeds ends the run, so a later failure is told again. Scenes that would say "saved"
// ask lastSaveFailed() first, so nothing is shown as saved that was not. One instance (engine::Singleton).
#include <functional>
#include <string>

#include "engine/base/Singleton.h"

class SaveFailureReport : public engine::Singleton<SaveFailureReport> {
public:
    // Called once at the first failure of a run of failures, with the file that could not be written.
    using Notice = std::function<void(const std::string& fileName)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }

    // The outcome of one write of a profile file (`fileName` as the folder names it).
    void record(bool written, const std::string& fileName);

    bool lastSaveFailed() const { return failing_; }
    // How many times the player was told since the start (a test's proof that the notice came once).
    int getNoticeCount() const { return noticeCount_; }

private:
    friend class engine::Singleton<SaveFailureReport>;
    SaveFailureReport() = default;

    Notice notice_;
    bool failing_ = false;
    int noticeCount_ = 0;
};
