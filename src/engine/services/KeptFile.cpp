#include "engine/services/KeptFile.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace keptfile_detail {

std::string baseName(const std::string& fullPath) {
    const size_t slash = fullPath.find_last_of('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

}  // namespace keptfile_detail

KeptFile::KeptFile(std::string fullPath, size_t maxSize, WholeCheck isWhole)
    : path_(std::move(fullPath)), maxSize_(maxSize), isWhole_(std::move(isWhole)) {}

std::string KeptFile::setAside(const std::string& fullPath) {
    const std::string aside = FileUtils::getInstance()->renameAside(fullPath, kDamagedSuffix);
    if (!aside.empty()) {
        log("Kept the damaged %s as %s", keptfile_detail::baseName(fullPath).c_str(),
            keptfile_detail::baseName(aside).c_str());
    } else {
        log("Could not keep the damaged %s aside; it stays in place", keptfile_detail::baseName(fullPath).c_str());
    }
    return aside;
}

KeptFile::Look KeptFile::look(const std::string& fullPath, std::vector<uint8_t>& bytes) const {
    using Read = FileUtils::ReadResult;
    switch (FileUtils::readFileWithLimit(fullPath, maxSize_, bytes)) {
    case Read::Ok: return isWhole_(bytes) ? Look::Whole : Look::Damaged;
    case Read::Missing: return Look::Missing;
    case Read::TooLarge:
        log("%s is larger than %zu bytes: not ours to read", keptfile_detail::baseName(fullPath).c_str(), maxSize_);
        return Look::Damaged;
    case Read::Failed: break;
    }
    log("%s could not be read", keptfile_detail::baseName(fullPath).c_str());
    return Look::Damaged;
}

void KeptFile::setAsideOrHold(const std::string& fullPath) {
    if (setAside(fullPath).empty() && std::find(held_.begin(), held_.end(), fullPath) == held_.end())
        held_.push_back(fullPath);
}

bool KeptFile::clearTheWay() {
    std::vector<std::string> stillHeld;
    for (const std::string& fullPath : held_) {
        // Gone by other hands since: nothing is in the way any more.
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(fullPath, error))) continue;
        if (setAside(fullPath).empty()) stillHeld.push_back(fullPath);
    }
    held_ = std::move(stillHeld);
    return held_.empty();
}

KeptFile::Reading KeptFile::read() {
    Reading reading;
    std::vector<uint8_t> bytes;
    const Look file = look(path_, bytes);
    if (file == Look::Whole) {
        reading.source = Source::File;
        reading.bytes = std::move(bytes);
        return reading;
    }
    if (file == Look::Damaged) {
        reading.damaged = true;
        reading.bytes = std::move(bytes);
        setAsideOrHold(path_);
    }
    // Missing too: a save cut off between keeping the backup and putting the new file in place.
    const std::string backupPath = path_ + kBackupSuffix;
    std::vector<uint8_t> backup;
    const Look kept = look(backupPath, backup);
    if (kept == Look::Whole) {
        log("%s read from its backup", keptfile_detail::baseName(path_).c_str());
        // The good copy becomes the file again; the backup stays as it is. Never over damage still in place.
        if (std::find(held_.begin(), held_.end(), path_) == held_.end() &&
            !FileUtils::getInstance()->writeDataToFileAtomically(backup, path_))
            log("Could not write %s back from its backup", keptfile_detail::baseName(path_).c_str());
        reading.source = Source::Backup;
        reading.bytes = std::move(backup);
        return reading;
    }
    if (kept == Look::Damaged) {
        reading.damaged = true;
        setAsideOrHold(backupPath);
    }
    return reading;
}

bool KeptFile::write(const std::vector<uint8_t>& bytes, Backup backup) {
    const std::string name = keptfile_detail::baseName(path_);
    if (!clearTheWay()) {
        log("Not saving %s: a damaged copy is in the way", name.c_str());
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string temporary = files->writeTemporaryFileBeside(bytes.data(), bytes.size(), path_);
    if (temporary.empty()) {
        log("Could not write %s", name.c_str());
        return false;
    }
    // The file replaced becomes the backup only when it reads whole: damage never takes the place of a good
    // backup. It is set aside instead, and a save that cannot move it writes nothing.
    std::vector<uint8_t> previous;
    switch (look(path_, previous)) {
    case Look::Whole:
        if (backup == Backup::Same) break;
        if (!files->renameFile(path_, path_ + kBackupSuffix)) {
            files->removeFile(temporary);
            log("Could not keep %s as its backup; not saved", name.c_str());
            return false;
        }
        break;
    case Look::Missing: break;
    case Look::Damaged:
        setAsideOrHold(path_);
        if (!held_.empty()) {
            files->removeFile(temporary);
            log("Not saving %s: a damaged copy is in the way", name.c_str());
            return false;
        }
        break;
    }
    if (!files->commitTemporaryFile(temporary, path_)) {
        log("Could not write %s", name.c_str());
        return false;
    }
    if (backup == Backup::Same) {
        // The new file is in place first, so a kill before the copy leaves the older backup, never less.
        const std::string backupPath = path_ + kBackupSuffix;
        std::vector<uint8_t> kept;
        if (look(backupPath, kept) == Look::Damaged) setAsideOrHold(backupPath);
        if (std::find(held_.begin(), held_.end(), backupPath) == held_.end() &&
            !files->writeDataToFileAtomically(bytes, backupPath))
            log("Could not write the backup of %s", name.c_str());
    }
    return true;
}

}  // namespace engine
