/*
 * Keeps one text log per folder, bounded across runs. startRun first shortens the existing log
 * through trimmed, then resets the shared Run state, writes the header line and installs a log
 * sink. After that, engine lines and lines passed to append both end in writeStamped, which opens
 * and closes the file for each line and counts bytes against the run's limit. The header written
 * at a start is what trimmed looks for at later starts, so its marker and the time stamp's form
 * have to stay in step.
 */
#include "platform/GameLogFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "platform/CrashReporter.h"

namespace platform {

namespace game_log_detail {

// State of the current run, shared by startRun, stopRun and writeStamped. The byte limit applies
// only while capturing is true and a line goes to this same folder.
struct Run {
    std::string folder;
    // Bytes written in this run, stamps and newlines included; earlier runs' bytes are not
    // counted.
    size_t written = 0;
    bool capturing = false;
    // Set once the limit is reached; later lines for this run are then dropped until startRun
    // resets it.
    bool cut = false;
};
Run& run() {
    static Run r;
    return r;
}

std::string pathIn(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + GameLogFile::kFileName;
}

void writeStamped(const std::string& folder, std::string_view line) {
    Run& r = run();
    // The folders are compared as text, so a path spelled differently, even by a final slash, is
    // not counted towards the run.
    if (r.capturing && r.folder == folder) {
        if (r.cut) return;
        // With 2097100 bytes written, a 60-byte line would pass 2097152, so the closing notice
        // replaces it and still goes through the write below.
        if (r.written + line.size() > GameLogFile::kMaxRunBytes) {
            r.cut = true;
            line = "(this run logged too much; the rest of its lines are not kept)";
        }
    }
    // A link planted at the log's name is not followed: the lines would land in whatever file it points to.
    const int fd = ::open(pathIn(folder).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::FILE* file = ::fdopen(fd, "a");
    // Once fdopen succeeds, the stream owns the descriptor and fclose closes both; only on failure
    // must it be closed by hand.
    if (!file) {
        ::close(fd);
        return;
    }
    const std::string stamp = GameLogFile::timeStamp();
    std::fprintf(file, "%s %.*s\n", stamp.c_str(), int(line.size()), line.data());
    std::fclose(file);
    // The 2 is the space after the stamp and the newline: a 10-byte line with a 23-byte stamp adds
    // 35.
    if (r.capturing && r.folder == folder) r.written += stamp.size() + line.size() + 2;
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace game_log_detail

std::string GameLogFile::folder() {
    namespace fs = std::filesystem;
    // A game given a home of its own (a test, a portable copy) keeps its log with its saves, in the writable folder.
    const char* home = std::getenv("FORNALIA_HOME");
    // An empty variable counts as unset.
    if (home && home[0]) return engine::FileUtils::getInstance()->getWritablePath();
    fs::path chosen;
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* userHome = std::getenv("HOME");
    // The base directory specification wants an absolute path; a relative one is ignored.
    if (state && state[0] == '/') chosen = fs::path(state) / "fornalia";
    else if (userHome && userHome[0] == '/') chosen = fs::path(userHome) / ".local" / "state" / "fornalia";
    else return engine::FileUtils::getInstance()->getWritablePath();  // no home at all: beside the saves
    std::error_code error;
    if (!fs::is_directory(chosen, error)) {
        fs::create_directories(chosen, error);
        // Only a folder just made gets its permissions set; an existing one keeps what it has.
        // After a failure the path is still returned, and writes there are silently skipped.
        if (!error) fs::permissions(chosen, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error)
            std::fprintf(stderr, "Fornalia: can't make the folder of the game log %s (%s)\n", chosen.c_str(),
                         error.message().c_str());
    }
    return game_log_detail::withSlash(chosen.string());
}

std::string GameLogFile::timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two parts can't disagree.
    const long millis =
        long(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

std::string GameLogFile::buildId() {
    // Looked up on the first call and kept, since the id can't change while the program runs.
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                // The first object is the program itself.
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr)& header = info->dlpi_phdr[i];
                    if (header.p_type != PT_NOTE) continue;
                    const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
                    const char* end = at + header.p_memsz;
                    while (at + sizeof(ElfW(Nhdr)) <= end) {
                        const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                        const char* name = at + sizeof(ElfW(Nhdr));
                        // Name and descriptor are each padded to 4 bytes: a size of 5 takes 8,
                        // while 20 stays 20.
                        const char* desc = name + ((note->n_namesz + 3) & ~3u);
                        if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::string(name, 3) == "GNU") {
                            std::string hex;
                            for (unsigned k = 0; k < note->n_descsz; ++k) {
                                char byte[3];
                                std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(desc[k]));
                                hex += byte;
                            }
                            *static_cast<std::string*>(out) = hex;
                            return 1;
                        }
                        at = desc + ((note->n_descsz + 3) & ~3u);
                    }
                }
                // A nonzero result ends the iteration, so libraries are not searched even when the
                // program has no id.
                return 1;
            },
            &found);
        return found;
    }();
    return id;
}

std::string GameLogFile::runHeader(const std::string& versionText) {
    const std::string id = buildId();
    return std::string(kRunMarker) + "Fornalia " + versionText + ", build id " + (id.empty() ? "none" : id) + " ===";
}

std::string GameLogFile::trimmed(const std::string& text, int keptRuns, size_t maxBytes) {
    // Where each run starts: a line that begins with the marker after its time stamp.
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const size_t lineEnd = end == std::string::npos ? text.size() : end;
        const size_t first = text.find(' ', at);
        // The stamp holds one blank between date and time, so the second blank on the line ends it
        // and the marker must follow directly.
        const size_t blank = first < lineEnd ? text.find(' ', first + 1) : std::string::npos;
        if (blank < lineEnd && text.compare(blank + 1, std::string(kRunMarker).size(), kRunMarker) == 0)
            starts.push_back(at);
        at = lineEnd + 1;
    }
    size_t from = 0;
    if (keptRuns <= 0) from = text.size();
    else if (starts.size() > size_t(keptRuns)) from = starts[starts.size() - size_t(keptRuns)];
    if (text.size() - from > maxBytes) {
        from = text.size() - maxBytes;
        // The cut moves past the next newline so no partial line remains: for 100 bytes and a
        // limit of 40 it begins at 60, and a newline at 72 moves it to 73.
        const size_t line = text.find('\n', from);
        from = line == std::string::npos ? text.size() : line + 1;
    }
    return text.substr(from);
}

void GameLogFile::startRun(const std::string& folder, const std::string& versionText) {
    namespace d = game_log_detail;
    const std::string path = d::pathIn(folder);
    {
        // Only the log itself is trimmed, never a file a link at its name points to; the trimmed text goes to a
        // new temporary file renamed over.
        std::error_code error;
        std::ifstream in;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
            in.open(path, std::ios::binary);
        // A stream that was never opened also passes this test; it yields empty text, which
        // trimming leaves the same size, so nothing is rewritten.
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            const std::string all = text.str();
            // One run fewer than the limit, because the run now starting becomes the fifth. The
            // earlier ones may take 4 MiB together.
            const std::string kept = trimmed(all, kKeptRuns - 1, kMaxRunBytes * 2);
            if (kept.size() != all.size()) {
                engine::FileUtils* files = engine::FileUtils::getInstance();
                const std::string temporary = files->writeTemporaryFileBeside(kept.data(), kept.size(), path);
                if (!temporary.empty()) files->commitTemporaryFile(temporary, path);
            }
        }
    }
    // Opened as every line is written: never through a link at the log's name.
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644); fd >= 0) {
        ::close(fd);
    } else {
        std::fprintf(stderr, "Fornalia: can't write the game log %s (%s); its lines go to standard error only\n",
                     path.c_str(), std::strerror(errno));
    }
    d::Run& r = d::run();
    // Must come before the header is written, so that the header counts towards the new run and an
    // earlier cut no longer blocks it.
    r = d::Run{folder, 0, true, false};
    d::writeStamped(folder, runHeader(versionText));
    engine::setLogSink([folder](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        // Noted before the file write, so the crash reporter still gets lines that the limit keeps
        // out of the file.
        CrashReporter::noteLogLine(line);
        d::writeStamped(folder, line);
    });
}

void GameLogFile::stopRun() {
    if (!isCapturing()) return;
    // append still works after this, but its lines are no longer counted or limited.
    game_log_detail::run().capturing = false;
    engine::setLogSink({});
}

bool GameLogFile::isCapturing() { return game_log_detail::run().capturing; }

void GameLogFile::append(const std::string& folder, std::string_view line) {
    CrashReporter::noteLogLine(line);
    game_log_detail::writeStamped(folder, line);
}

}  // namespace platform
