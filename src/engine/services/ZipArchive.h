#pragma once
// A zip archive opened once and read member by member, each member decrypted with the password given for it
// (empty for none). The game's data archive holds every table as its own AES-256 member, and deriving a
// member's key is the slow part of reading it, so readMembers() takes many members at once on worker
// threads. Everything else about an archive is one-threaded: one handle is never shared between threads,
// so each worker opens a handle of its own on the same bytes or file, and all of them have finished and
// closed again before readMembers() returns.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ZipArchive {
public:
    // Takes the archive's bytes; nullptr when they are no readable zip archive.
    static std::unique_ptr<ZipArchive> openData(std::vector<uint8_t> bytes);
    // The same over bytes the caller keeps alive and unchanged for as long as the archive is used.
    static std::unique_ptr<ZipArchive> openView(const uint8_t* data, size_t size);
    // An archive file on disk, by its full path; nullptr when it is missing or no zip archive.
    static std::unique_ptr<ZipArchive> openFile(const std::string& fullPath);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool hasMember(const std::string& name) const;
    // The names of every member, in the archive's order (folders included, their names ending in '/').
    std::vector<std::string> memberNames() const;

    // One member whole. False (and `out` empty) when it is missing, larger than any table could be, damaged
    // (CRC, or the authentication code of an AES member) or the password is wrong.
    bool readMember(const std::string& name, const std::string& password, std::vector<uint8_t>& out);

    // Several members with one password: entry i is member names[i], or nothing when readMember would fail
    // for it. Up to `threads` threads share the work (the calling thread is one of them); with one thread or
    // one member everything is read on the calling thread.
    std::vector<std::optional<std::vector<uint8_t>>> readMembers(const std::vector<std::string>& names,
                                                                 const std::string& password, unsigned threads);

    // How many threads readMembers should use for `members` members on this machine.
    static unsigned workerCountFor(size_t members);

private:
    struct Handle;
    ZipArchive() = default;
    // A further handle on the same archive, for a worker thread; nullptr when it cannot be opened.
    std::unique_ptr<Handle> openHandle() const;

    std::vector<uint8_t> owned_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::string path_;  // set for an archive on disk
    std::unique_ptr<Handle> handle_;
};

}  // namespace engine
