#pragma once
// The engine's file access. Resources are found through search paths tried in order (the chosen asset set's
// folder first, then the common one); everything the game writes goes to the writable folder
// ($FORNALIA_HOME, else $XDG_DATA_HOME/fornalia, else ~/.local/share/fornalia). Members of a password-protected
// zip archive are read whole into memory (one member per call; ZipArchive keeps an archive open for many).
// One instance, reached through getInstance().
//
// Relative search paths ("HD", "HD/Fonts") are taken inside the resource root, and the resource root itself is
// always searched last, so shared files such as "Dialog/dialogs.bin" are found whatever asset set is chosen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"

namespace engine {

class FileUtils : public Singleton<FileUtils> {
public:
    // --- resources -------------------------------------------------------------------------------
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // Full folder paths, each with a trailing '/', in the order they are tried.
    const std::vector<std::string>& getSearchPaths() const;
    // The first existing file among the search paths; an absolute path is returned as it is; "" when none.
    std::string fullPathForFilename(const std::string& filename) const;
    // The folder of the shipped resources: $FORNALIA_RESOURCES when set, else ../share/fornalia from the
    // executable when it exists (an installed game), else the build tree's Resources.
    std::string getDefaultResourceRootPath() const;
    // <prefix>/share/fornalia when the program runs from <prefix>/bin and that folder exists; "" otherwise.
    static std::string getInstalledResourceRoot();

    // --- reading ---------------------------------------------------------------------------------
    bool isFileExist(const std::string& path) const;  // name through the search paths, or a full path
    bool isDirectoryExist(const std::string& path) const;
    // A whole file through the search paths (or a full path); empty when missing, when it is not a regular
    // file, or when it is larger than kMaxResourceFileSize. Like every read here it never waits on a pipe.
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;  // the same as text
    long getFileSize(const std::string& path) const;               // -1 when missing
    // Reads a whole file (full path) only when it is a regular file of at most `maxSize` bytes. The file is
    // opened without waiting (a named pipe or a device put in its place cannot hang the game) and its size
    // is checked before anything is read; no more than `maxSize` bytes are ever read, so a huge or growing
    // file costs nothing. Anything that is not a regular file is Failed. `out` is left empty unless the
    // result is Ok.
    enum class ReadResult { Ok, Missing, TooLarge, Failed };
    // Touches no state of the instance: safe from the picture decoder's thread.
    static ReadResult readFileWithLimit(const std::string& fullPath, size_t maxSize, std::vector<uint8_t>& out);
    // The same for a small file of the writable folder read as text (settings, preferences): "" when it is
    // missing, and also when it is too large or not readable, which is logged once per file and kind of
    // failure, so the caller falls back to its defaults.
    std::string getStringFromFileWithLimit(const std::string& fullPath, size_t maxSize) const;
    // Shipped files are read whole; none comes near this, and a larger file is not ours.
    static constexpr size_t kMaxResourceFileSize = size_t(1) << 30;

    // --- writing ---------------------------------------------------------------------------------
    // With a trailing '/'; created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);  // tests point this at a temporary folder
    // Plain write (truncates); false on any failure.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target, so a
    // crash leaves either the old or the new file whole.
    bool writeDataToFileAtomically(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    // The two halves of the atomic write. The first writes and syncs a fresh temporary file in the target's
    // folder and returns its path ("" on failure); the second renames it over the target and syncs the
    // folder (the temporary file is removed when that fails).
    std::string writeTemporaryFileBeside(const void* data, size_t size, const std::string& fullPath) const;
    bool commitTemporaryFile(const std::string& temporaryPath, const std::string& fullPath) const;
    // Makes the renames and removals done in a folder durable (fsync of the folder itself).
    bool syncFolder(const std::string& folderPath) const;
    // Removes what interrupted saves of the named files leave in a folder: for each name, the atomic write's
    // "<name>.tmp-XXXXXX", the storage's "<name>.tmp" and the atomic write of that, "<name>.tmp.tmp-XXXXXX".
    // Nothing else is touched, whatever it is called: the folder may hold files that are not the game's.
    // Called once at start-up, before any save. Returns how many files were removed.
    int removeLeftoverTemporaryFiles(const std::string& folderPath, const std::vector<std::string>& savedNames) const;
    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    // Moves a file out of the way under `fullPath + suffix`, or when that name is taken (by anything: a file,
    // a folder, a link) under `fullPath + suffix + "-2"`, "-3" and so on; it never replaces what is there.
    // Returns the new full path, "" when the file could not be moved (it is then where it was).
    std::string renameAside(const std::string& fullPath, const std::string& suffix) const;
    bool createDirectory(const std::string& fullPath) const;  // with parents
    bool removeDirectory(const std::string& fullPath) const;

    // --- zip archives ----------------------------------------------------------------------------
    // One member of a zip archive on disk (found through the search paths), decrypted with `password`
    // (empty for none). Returns false and leaves `out` empty when the archive, the member or the password
    // is wrong.
    bool getFileDataFromZip(const std::string& zipFilePath, const std::string& memberName, const std::string& password,
                            std::vector<uint8_t>& out) const;
    // The same for an archive held in memory.
    bool getFileDataFromZipData(const std::vector<uint8_t>& zipData, const std::string& memberName,
                                const std::string& password, std::vector<uint8_t>& out) const;

private:
    friend class Singleton<FileUtils>;
    FileUtils();
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace engine
