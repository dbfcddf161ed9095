#pragma once
// A small file of the writable folder that is never lost to one bad write or one damaged copy: the settings
// file and the store's files use it, and the player profile and the made-pizza history share its way of
// setting damage aside. The owner says how large the file can be and what a whole file looks like; the rule
// is then the same for every kind:
// - a save writes a temporary file beside it (synced), keeps the file it replaces as "<name>.bak" when that
//   one reads whole, and renames the new one into place, so a kill at any moment leaves the new file or the
//   previous good one under a name the reader looks at;
// - a read that finds the file over its bound, unreadable or not whole sets it aside as "<name>.damaged"
//   (numbered beside earlier ones) and takes the backup when that reads whole, writing it back as the file;
// - damage is never saved over and never becomes the backup: a damaged file that cannot be moved aside stays
//   where it is and every save of that name is refused until it can be.
// The temporary files that a kill leaves are swept at start-up by the owner (FileUtils::removeLeftoverTemporaryFiles).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class KeptFile {
public:
    // Whether the bytes of a file read within its bound are a whole file of this kind.
    using WholeCheck = std::function<bool(const std::vector<uint8_t>&)>;

    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kDamagedSuffix = ".damaged";

    KeptFile(std::string fullPath, size_t maxSize, WholeCheck isWhole);

    enum class Source {
        File,     // the file itself read whole
        Backup,   // the file was missing or damaged and its backup read whole (and was written back as the file)
        Nothing,  // neither could be used
    };
    struct Reading {
        Source source = Source::Nothing;
        // The whole file or backup; with Nothing, the damaged file's bytes when they could be read, for an
        // owner that can still take the good part of them.
        std::vector<uint8_t> bytes;
        // Something was there that could not be used (and has been set aside where it could be).
        bool damaged = false;
    };
    Reading read();
    // What a save keeps of the file it replaces.
    enum class Backup {
        Previous,  // the replaced file becomes the backup (when it reads whole)
        Same,      // nothing: the backup becomes a copy of the new file, so a value taken out leaves no copy
    };
    // Saves the bytes by the rule above; false (logged) when nothing was written.
    bool write(const std::vector<uint8_t>& bytes, Backup backup = Backup::Previous);

    const std::string& path() const { return path_; }
    size_t maxSize() const { return maxSize_; }

    // Moves a damaged file out of the way as "<path>.damaged" ("-2", "-3" ... when taken), never replacing
    // anything, and logs where it went. Returns the new path, "" when the file could not be moved (it stays).
    static std::string setAside(const std::string& fullPath);

private:
    enum class Look { Whole, Missing, Damaged };
    Look look(const std::string& fullPath, std::vector<uint8_t>& bytes) const;
    // Sets a damaged file aside, or remembers it so that no save goes over it.
    void setAsideOrHold(const std::string& fullPath);
    // Tries again to move what could not be moved; true when nothing damaged is in the way any more.
    bool clearTheWay();

    std::string path_;
    size_t maxSize_;
    WholeCheck isWhole_;
    std::vector<std::string> held_;
};

}  // namespace engine
