/*
 * Finds the game's resources through an ordered list of folders, reads them whole under a size
 * limit, and writes, renames and removes the player's files. Relative names are resolved against
 * the search list on the reading side, while the writing side uses the path it is given as it
 * stands. A durable save goes through a fixed order: a temporary file beside the target is written
 * and synced, renamed over the target, and then the folder is synced. The search list and the
 * writable folder are the state kept between calls; the helpers in fileutils_detail work from
 * their arguments and the running program's location.
 */
#include "engine/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/services/ZipArchive.h"

namespace engine {

// The way from the installed program's folder to its data folder, chosen when the build was configured.
#if __has_include("engine/services/InstallLayout.h")
#include "engine/services/InstallLayout.h"
#else
// Joined to the program's folder in installedResourceRoot. An absolute value would take the
// folder's place there, as path's operator/ does.
#define FORNALIA_DATA_FROM_PROGRAM "../share/fornalia"
#endif

namespace fileutils_detail {

// CMake points this at <build>/Resources, where the data build puts the packed tables and catalogues.
#ifdef FORNALIA_RESOURCES_DIR
constexpr const char* kBuiltInResourceRoot = FORNALIA_RESOURCES_DIR;
#else
// Relative, so without the build setting the root depends on the folder the program was started
// from.
constexpr const char* kBuiltInResourceRoot = "Resources";
#endif

// An empty path stays empty, as a slash alone would mean the root of the file system. "data"
// becomes "data/", and "data/" is left as it is.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// An installed game finds its data from the program's own place, wherever the prefix was put: first by the way
// from the program's folder to the data folder that the build was configured with (../share/fornalia by default,
// ../share/games/fornalia in the games layout), then in either usual layout beside it. "" when there is none.
const std::string& installedResourceRoot() {
    // Worked out on the first call and kept for the whole run, also when the answer is "".
    static const std::string root = [] {
        std::error_code ec;
        // The link gives the program's real location, so starting it through a symbolic link
        // elsewhere still leads to the installed data.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string();
        const std::filesystem::path folder = exe.parent_path();
        // From /usr/bin the default way gives /usr/bin/../share/fornalia, which is normalised to
        // /usr/share/fornalia. The first folder that exists wins.
        for (const char* way : {FORNALIA_DATA_FROM_PROGRAM, "../share/fornalia", "../share/games/fornalia"}) {
            const std::filesystem::path data = (folder / way).lexically_normal();
            if (std::filesystem::is_directory(data, ec)) return data.string();
        }
        return std::string();
    }();
    return root;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// stat follows symbolic links, so a link to a regular file counts. A failed stat counts as no.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Gives a name that syncFolder can open: "a/b.txt" gives "a", "/b.txt" gives "/" and a bare
// "b.txt" gives ".".
std::string folderOf(const std::string& fullPath) {
    size_t slash = fullPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fullPath.substr(0, slash);
}

// write may take fewer bytes than it is offered, so the loop moves on by what was taken until
// nothing is left. With size 0 the data pointer is never touched, so an empty vector's null
// pointer is fine.
bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            // The call was interrupted before it took a byte, so the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Syncing a file does not promise that its name in the folder is on disk; syncing the folder
// covers new, renamed and removed names.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Whether `name` is what a save of `savedName` leaves when it is cut off: "<saved>.tmp" of a storage save,
// "<saved>.tmp-XXXXXX" (mkstemp's six letters or digits) of an atomic write, or "<saved>.tmp.tmp-XXXXXX" of
// the atomic write inside a storage save.
bool isLeftoverOf(const std::string& name, const std::string& savedName) {
    // For the saved name "a.sav", "a.sav.tmp-Ab12Cd" has 16 characters: the dash is at index 9,
    // the six after it are alphanumeric, and the stem "a.sav.tmp" matches.
    const std::string temporary = savedName + ".tmp";
    if (name == temporary) return true;
    constexpr size_t kUniqueLength = 7;  // "-" and mkstemp's six characters
    // The length test comes first, as the subtraction would wrap round for a shorter name.
    if (name.size() <= kUniqueLength || name[name.size() - kUniqueLength] != '-') return false;
    if (!std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return false;
    const std::string stem = name.substr(0, name.size() - kUniqueLength);
    return stem == temporary || stem == temporary + ".tmp";
}

}  // namespace fileutils_detail

// Starts with the default root as the only folder searched.
FileUtils::FileUtils() { setSearchPaths({}); }

// --- resources -----------------------------------------------------------------------------------------

std::string FileUtils::getDefaultResourceRootPath() const {
    // A folder named on purpose wins; then the data installed beside the program; then the build tree the
    // program was built in (a development run).
    const char* env = std::getenv("FORNALIA_RESOURCES");
    // A variable that is set but empty counts as not set.
    if (env && *env) return fileutils_detail::withTrailingSlash(env);
    const std::string& installed = fileutils_detail::installedResourceRoot();
    if (!installed.empty()) return fileutils_detail::withTrailingSlash(installed);
    return fileutils_detail::withTrailingSlash(fileutils_detail::kBuiltInResourceRoot);
}

std::string FileUtils::getInstalledResourceRoot() { return fileutils_detail::installedResourceRoot(); }

// The given folders keep their order and the default root comes last, so a file in a given folder
// hides one of the same name in the root. If the root is among the given folders, it keeps that
// earlier place.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) addSearchPath(path, false);
    addSearchPath(getDefaultResourceRootPath(), false);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A relative folder is placed under the default root as it is at the time of this call. The
    // slash added next lets fullPathForFilename join folder and name directly, and lets the
    // duplicate test match "x" with "x/".
    std::string full = fileutils_detail::isAbsolute(path) ? path : getDefaultResourceRootPath() + path;
    full = fileutils_detail::withTrailingSlash(full);
    // A folder already listed keeps its place, even when the front is asked for.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), full) != searchPaths_.end()) return;
    if (front) searchPaths_.insert(searchPaths_.begin(), full);
    else searchPaths_.push_back(full);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPaths_; }

// The first folder holding a regular file of this name wins. An absolute name comes back without a
// look at the disk, so a result that isn't empty proves existence only for relative names.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (fileutils_detail::isAbsolute(filename)) return filename;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + filename;
        if (fileutils_detail::isRegularFile(candidate)) return candidate;
    }
    return {};
}

// --- reading -------------------------------------------------------------------------------------------

bool FileUtils::isFileExist(const std::string& path) const {
    // Tested here because fullPathForFilename passes absolute names through unchecked.
    if (fileutils_detail::isAbsolute(path)) return fileutils_detail::isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (fileutils_detail::isAbsolute(path)) return fileutils_detail::isDirectory(path);
    for (const std::string& folder : searchPaths_)
        if (fileutils_detail::isDirectory(folder + path)) return true;
    return false;
}

// A missing, unreadable, oversized or empty file gives an empty vector alike; use isFileExist or
// getFileSize where the difference matters.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return {};
    std::vector<uint8_t> data;
    if (readFileWithLimit(full, kMaxResourceFileSize, data) == ReadResult::TooLarge)
        logOnce("fileutils-too-large-" + full, "FileUtils: %s is larger than any file we ship; not read", full.c_str());
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<uint8_t> data = getDataFromFile(path);
    return std::string(data.begin(), data.end());
}

// Type and size are taken from the open descriptor, not from the path, so they belong to the very
// file that is read even if the name is replaced meanwhile. The output is filled only on Ok and is
// empty on every other result.
FileUtils::ReadResult FileUtils::readFileWithLimit(const std::string& fullPath, size_t maxSize,
                                                   std::vector<uint8_t>& out) {
    out.clear();
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer for ever. It changes
    // nothing for a regular file, the only kind read.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // Absence is kept apart from other failures, so that getStringFromFileWithLimit can pass over
    // a missing file without a log line.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::Failed;
    }
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (static_cast<uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    size_t got = 0;
    ReadResult result = ReadResult::Ok;
    for (;;) {
        // One byte beyond the stated size is asked for, so a file that grew since fstat is noticed.
        uint8_t spare;
        // A 10-byte file fills the buffer first; the next read goes to the spare byte and gets 0,
        // which ends the loop with Ok. An empty file starts at the spare byte at once.
        const bool spareRead = got >= data.size();
        ssize_t n = spareRead ? ::read(fd, &spare, 1) : ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = ReadResult::Failed;
            break;
        }
        if (n == 0) break;
        // Any byte past the size seen at fstat gives TooLarge, even if the grown file would still
        // be within maxSize.
        if (spareRead) {
            result = ReadResult::TooLarge;
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (result != ReadResult::Ok) return result;
    data.resize(got);  // a file that shrank since fstat is read as it is now
    out = std::move(data);
    return ReadResult::Ok;
}

std::string FileUtils::getStringFromFileWithLimit(const std::string& fullPath, size_t maxSize) const {
    std::vector<uint8_t> data;
    switch (readFileWithLimit(fullPath, maxSize, data)) {
    case ReadResult::Ok: return std::string(data.begin(), data.end());
    case ReadResult::Missing: return {};
    case ReadResult::TooLarge:
        logOnce("fileutils-too-large-" + fullPath, "FileUtils: %s is larger than %zu bytes; not read", fullPath.c_str(),
                maxSize);
        return {};
    case ReadResult::Failed: break;
    }
    logOnce("fileutils-unreadable-" + fullPath, "FileUtils: %s is not a regular file or cannot be read; not read",
            fullPath.c_str());
    return {};
}

// Gives -1 when there is no regular file to measure, so 0 means a file that exists and is empty.
long FileUtils::getFileSize(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long>(st.st_size);
}

// --- writing -------------------------------------------------------------------------------------------

std::string FileUtils::getWritablePath() const {
    // Chosen once, then kept until setWritablePath changes it. FORNALIA_HOME is taken as it
    // stands, while the other choices get a folder of the game's own beneath them.
    if (writablePath_.empty()) {
        std::string path;
        const char* home = std::getenv("FORNALIA_HOME");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* user = std::getenv("HOME");
        if (home && *home) path = home;
        else if (xdg && *xdg) path = std::string(xdg) + "/fornalia";
        else if (user && *user) path = std::string(user) + "/.local/share/fornalia";
        else path = std::filesystem::current_path().string() + "/fornalia-data";
        // Made absolute so that a later change of the working folder does not move the saves.
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(path, error);
        writablePath_ = fileutils_detail::withTrailingSlash(error ? path : absolute.string());
    }
    // Looked at on each call, so a folder removed during the run is made again. When that fails
    // the path is still returned, and writes into it will report the failure.
    if (!fileutils_detail::isDirectory(writablePath_) && !createDirectory(writablePath_))
        logOnce("fileutils-writable", "FileUtils: can't create the writable folder %s", writablePath_.c_str());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    // Kept absolute: a relative name would otherwise be looked up through the resource search paths.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    writablePath_ = fileutils_detail::withTrailingSlash(error ? path : absolute.string());
}

// Opening with "wb" empties an existing file before the new bytes go in; writeDataToFileAtomically
// keeps the old content until the new is complete.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    std::FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose writes out what is still buffered, so a full disk may only show here. It stands first
    // in the expression so that the file is closed after a failed write too.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), fullPath);
}

// The temporary file lies in the target's folder because rename can't cross file systems. The
// caller takes over the returned path and hands it to commitTemporaryFile or removes it; "" means
// that no temporary was made or that it was taken away again.
std::string FileUtils::writeTemporaryFileBeside(const void* data, size_t size, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') return {};
    std::string pattern = fullPath + ".tmp-XXXXXX";
    // mkstemp puts the real name over the six X's, so pattern is the file's path from here on.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    // mkstemp makes the file private (0600); saves are the player's own files, so that is kept.
    bool ok = fileutils_detail::writeAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

// rename swaps the name in one step: a reader finds either the old file or the whole new one. The
// temporary is used up either way, and on failure the old file stays. The result tells of the
// rename, not of the folder sync.
bool FileUtils::commitTemporaryFile(const std::string& temporaryPath, const std::string& fullPath) const {
    if (::rename(temporaryPath.c_str(), fullPath.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk too.
    fileutils_detail::syncFolder(fileutils_detail::folderOf(fullPath));
    return true;
}

// On false the target still holds what it held before.
bool FileUtils::writeDataToFileAtomically(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    std::string temporary = writeTemporaryFileBeside(data.data(), data.size(), fullPath);
    if (temporary.empty()) return false;
    return commitTemporaryFile(temporary, fullPath);
}

bool FileUtils::syncFolder(const std::string& folderPath) const { return fileutils_detail::syncFolder(folderPath); }

// Looks at the folder itself, not at those inside it. Call it while no save is under way, as the
// temporary of a running save matches the same names.
int FileUtils::removeLeftoverTemporaryFiles(const std::string& folderPath,
                                            const std::vector<std::string>& savedNames) const {
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(folderPath, error), end;
    // A folder that can't be opened sets the error, so the loop is skipped and 0 is returned.
    for (; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // Has its own error code, so trouble with one entry skips that entry and not the rest of
        // the folder.
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (std::none_of(savedNames.begin(), savedNames.end(),
                         [&](const std::string& saved) { return fileutils_detail::isLeftoverOf(name, saved); }))
            continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    // One sync after the loop covers all the removals.
    if (removed > 0) fileutils_detail::syncFolder(folderPath);
    return removed;
}

bool FileUtils::removeFile(const std::string& fullPath) const { return ::unlink(fullPath.c_str()) == 0; }

// An existing file at the new name is replaced; renameAside is the one that refuses to do so.
bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
    return ::rename(oldFullPath.c_str(), newFullPath.c_str()) == 0;
}

// With the suffix ".bad", "a.sav" goes to "a.sav.bad", or to "a.sav.bad-2" when that name is
// taken, and so on. Returns the name used, or "" when the file was not moved.
std::string FileUtils::renameAside(const std::string& fullPath, const std::string& suffix) const {
    // Enough numbered names for any number of damaged files a player could collect.
    constexpr int kMostNumberedNames = 1000;
    for (int number = 1; number <= kMostNumberedNames; ++number) {
        const std::string aside = fullPath + suffix + (number == 1 ? std::string() : "-" + std::to_string(number));
        // The flag makes the test for a taken name and the rename one step, so an earlier file put
        // aside is not overwritten.
        if (::renameat2(AT_FDCWD, fullPath.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            fileutils_detail::syncFolder(fileutils_detail::folderOf(aside));
            return aside;
        }
        if (errno == EEXIST) continue;
        // These two errors mean that the flag is not supported. Any other, such as a missing
        // source, would not be cured by another number.
        if (errno != EINVAL && errno != ENOSYS) return {};
        // A file system that cannot refuse to replace: look first, then rename.
        struct stat st;
        // lstat does not follow links, so a link whose target is gone still counts as a taken
        // name.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(fullPath.c_str(), aside.c_str()) != 0) return {};
        fileutils_detail::syncFolder(fileutils_detail::folderOf(aside));
        return aside;
    }
    return {};
}

// Makes missing parents too. The answer comes from looking at the disk afterwards, because
// create_directories returns false for a folder that was already there.
bool FileUtils::createDirectory(const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(fullPath, error);
    return fileutils_detail::isDirectory(fullPath);
}

// Removes the folder with everything in it. A folder that did not exist counts as success.
bool FileUtils::removeDirectory(const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    std::error_code error;
    std::filesystem::remove_all(fullPath, error);
    return !error && !fileutils_detail::isDirectory(fullPath);
}

// --- zip archives --------------------------------------------------------------------------------------

bool FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& memberName,
                                   const std::string& password, std::vector<uint8_t>& out) const {
    // Cleared first, so that an archive that does not open leaves no old bytes with the caller.
    out.clear();
    std::unique_ptr<ZipArchive> archive = ZipArchive::openFile(fullPathForFilename(zipFilePath));
    return archive && archive->readMember(memberName, password, out);
}

bool FileUtils::getFileDataFromZipData(const std::vector<uint8_t>& zipData, const std::string& memberName,
                                       const std::string& password, std::vector<uint8_t>& out) const {
    out.clear();
    // The archive is given the caller's bytes by pointer and is gone when this method returns, so
    // zipData outlives it.
    std::unique_ptr<ZipArchive> archive = ZipArchive::openView(zipData.data(), zipData.size());
    return archive && archive->readMember(memberName, password, out);
}

}  // namespace engine
