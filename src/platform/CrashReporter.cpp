#include "platform/CrashReporter.h"

#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/LibraryOnUse.h"
#include "engine/services/FileUtils.h"
#include "platform/GameLogFile.h"
#include "platform/SystemInfo.h"

extern "C" char* __cxa_demangle(const char* mangled, char* buffer, size_t* length, int* status);

namespace platform {

namespace crash_reporter_detail {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kFolderMax = 3072;
constexpr size_t kCommentMax = 1024;
constexpr size_t kDetailsMax = 4096;
constexpr size_t kLogTailMax = 8192;
constexpr int kMaxFrames = 64;

// Filled before any crash; the handler only reads them.
char folder[kFolderMax];
size_t folderLength = 0;
char comment[kCommentMax];
std::atomic<size_t> commentLength{0};
char details[kDetailsMax];
std::atomic<size_t> detailsLength{0};
// The log's last lines, a ring of bytes: `logTailEnd` is where the next byte goes, `logTailFull` once it wrapped.
char logTail[kLogTailMax];
std::atomic<size_t> logTailEnd{0};
std::atomic<bool> logTailFull{false};
// The stack of the last exception thrown on this thread, taken where it was thrown.
thread_local void* throwFrames[kMaxFrames];
thread_local int throwFrameCount = 0;
// Local time's distance from UTC in seconds, looked up outside the handler (localtime_r is not async-signal-safe).
std::atomic<long> utcOffset{0};
// The memory map, read in the handler to tell which file each frame's address lies in.
constexpr size_t kMapsMax = 512 * 1024;
char mapsText[kMapsMax];
size_t mapsLength = 0;
bool installed = false;
struct sigaction previous[sizeof(kSignals) / sizeof(kSignals[0])];
// Own stack for the handler, so that a stack overflow can still be reported.
alignas(16) char alternateStack[64 * 1024];

// --- async-signal-safe helpers -------------------------------------------------------------------------
void append(char* buffer, size_t& length, size_t capacity, const char* text, size_t textLength) {
    for (size_t i = 0; i < textLength && length + 1 < capacity; ++i) buffer[length++] = text[i];
    buffer[length] = '\0';
}

void appendNumber(char* buffer, size_t& length, size_t capacity, unsigned long long value) {
    char digits[24];
    size_t count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char reversed[24];
    for (size_t i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    append(buffer, length, capacity, reversed, count);
}

void writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= size_t(written);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    default: return "signal";
    }
}

void writeHex(int fd, uintptr_t value) {
    char text[2 + 2 * sizeof value];
    size_t length = 0;
    text[length++] = '0';
    text[length++] = 'x';
    bool started = false;
    for (int shift = int(sizeof value * 8) - 4; shift >= 0; shift -= 4) {
        const unsigned digit = unsigned(value >> shift) & 0xF;
        if (!digit && !started && shift) continue;
        started = true;
        text[length++] = "0123456789abcdef"[digit];
    }
    writeAll(fd, text, length);
}

void refreshUtcOffset() {
    tzset();  // a zone changed since is seen
    const time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local)) utcOffset.store(local.tm_gmtoff);
}

void appendTwoDigits(char* buffer, size_t& length, size_t capacity, unsigned value) {
    const char digits[2] = {char('0' + value / 10 % 10), char('0' + value % 10)};
    append(buffer, length, capacity, digits, 2);
}

// The local date and time of `now`: "2026-12-18T04:12:33+01:00" (ISO 8601), or "20261218-041233" for a file name.
// Plain arithmetic on the offset looked up beforehand, so it is async-signal-safe.
void appendLocalTime(char* buffer, size_t& length, size_t capacity, time_t now, bool forFileName) {
    const long offset = utcOffset.load();
    const long long local = static_cast<long long>(now) + offset;
    long long days = local / 86400;
    long long seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    appendNumber(buffer, length, capacity, static_cast<unsigned long long>(year < 0 ? 0 : year));
    if (!forFileName) append(buffer, length, capacity, "-", 1);
    appendTwoDigits(buffer, length, capacity, month);
    if (!forFileName) append(buffer, length, capacity, "-", 1);
    appendTwoDigits(buffer, length, capacity, day);
    append(buffer, length, capacity, forFileName ? "-" : "T", 1);
    appendTwoDigits(buffer, length, capacity, unsigned(seconds / 3600));
    if (!forFileName) append(buffer, length, capacity, ":", 1);
    appendTwoDigits(buffer, length, capacity, unsigned(seconds / 60 % 60));
    if (!forFileName) append(buffer, length, capacity, ":", 1);
    appendTwoDigits(buffer, length, capacity, unsigned(seconds % 60));
    if (forFileName) return;
    append(buffer, length, capacity, offset < 0 ? "-" : "+", 1);
    const unsigned long distance = static_cast<unsigned long>(offset < 0 ? -offset : offset);
    appendTwoDigits(buffer, length, capacity, unsigned(distance / 3600));
    append(buffer, length, capacity, ":", 1);
    appendTwoDigits(buffer, length, capacity, unsigned(distance / 60 % 60));
}

// The report's path: "crash-<local time>.txt" in the folder.
void reportPath(char* path, size_t capacity, time_t now) {
    size_t length = 0;
    append(path, length, capacity, folder, folderLength);
    append(path, length, capacity, "crash-", 6);
    appendLocalTime(path, length, capacity, now, true);
    append(path, length, capacity, ".txt", 4);
}

// --- the memory map, read and searched in the handler ----------------------------------------------------

void readMaps() {
    mapsLength = 0;
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ssize_t got;
    while (mapsLength < kMapsMax && (got = ::read(fd, mapsText + mapsLength, kMapsMax - mapsLength)) > 0)
        mapsLength += size_t(got);
    ::close(fd);
}

// One line of the map: "start-end perms offset dev inode path".
struct MapLine {
    uintptr_t start = 0, end = 0, offset = 0;
    const char* path = nullptr;  // empty for anonymous memory
    size_t pathLength = 0;
};

bool readHex(size_t& at, size_t lineEnd, uintptr_t& value) {
    value = 0;
    const size_t from = at;
    for (; at < lineEnd; ++at) {
        const char c = mapsText[at];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) break;
        value = value * 16 + uintptr_t(digit);
    }
    return at > from;
}

void skipField(size_t& at, size_t lineEnd) {
    while (at < lineEnd && mapsText[at] != ' ') ++at;
    while (at < lineEnd && mapsText[at] == ' ') ++at;
}

// The line starting at `at`; `at` moves to the next one. False at the end of the map.
bool nextMapLine(size_t& at, MapLine& line) {
    while (at < mapsLength) {
        size_t lineEnd = at;
        while (lineEnd < mapsLength && mapsText[lineEnd] != '\n') ++lineEnd;
        size_t p = at;
        at = lineEnd + 1;
        line = MapLine();
        if (!readHex(p, lineEnd, line.start) || p >= lineEnd || mapsText[p++] != '-' || !readHex(p, lineEnd, line.end))
            continue;
        skipField(p, lineEnd);  // to the permissions
        skipField(p, lineEnd);  // to the offset
        if (!readHex(p, lineEnd, line.offset)) continue;
        skipField(p, lineEnd);  // to the device
        skipField(p, lineEnd);  // to the inode
        skipField(p, lineEnd);  // to the path
        line.path = mapsText + p;
        line.pathLength = lineEnd - p;
        return true;
    }
    return false;
}

bool samePath(const MapLine& a, const MapLine& b) {
    if (a.pathLength != b.pathLength) return false;
    for (size_t i = 0; i < a.pathLength; ++i)
        if (a.path[i] != b.path[i]) return false;
    return true;
}

// One frame as the file it lies in and its distance from where that file was loaded: "#3 libfoo.so+0x1a2b". The
// file's name only, never its folder; an address in no file is written as it is.
void writeFrame(int fd, int index, uintptr_t address) {
    char line[512];
    size_t length = 0;
    append(line, length, sizeof line, "#", 1);
    appendNumber(line, length, sizeof line, static_cast<unsigned long long>(index));
    append(line, length, sizeof line, " ", 1);
    MapLine found, candidate;
    bool inFile = false;
    for (size_t at = 0; nextMapLine(at, candidate);) {
        if (address >= candidate.start && address < candidate.end && candidate.pathLength > 0 &&
            candidate.path[0] == '/') {
            found = candidate;
            inFile = true;
            break;
        }
    }
    if (!inFile) {
        writeAll(fd, line, length);
        writeText(fd, "? ");
        writeHex(fd, address);
        writeText(fd, "\n");
        return;
    }
    // Where the file was loaded: its first mapping, the one from its start.
    uintptr_t base = found.start - found.offset;
    for (size_t at = 0; nextMapLine(at, candidate);) {
        if (candidate.offset == 0 && samePath(candidate, found)) {
            base = candidate.start;
            break;
        }
    }
    size_t nameStart = found.pathLength;
    while (nameStart > 0 && found.path[nameStart - 1] != '/') --nameStart;
    append(line, length, sizeof line, found.path + nameStart, found.pathLength - nameStart);
    append(line, length, sizeof line, "+", 1);
    writeAll(fd, line, length);
    writeHex(fd, address - base);
    writeText(fd, "\n");
}

// Everything after the first line of a report, signal or exception alike; async-signal-safe.
void writeBody(int fd, void* const* frames, int count) {
    char when[64];
    size_t whenLength = 0;
    appendLocalTime(when, whenLength, sizeof when, time(nullptr), false);
    writeText(fd, "time: ");
    writeAll(fd, when, whenLength);
    writeText(fd, "\n");
    writeAll(fd, details, detailsLength.load());
    writeText(fd, "comment: ");
    writeAll(fd, comment, commentLength.load());
    writeText(fd, "\nlog tail:\n");
    const size_t end = logTailEnd.load();
    if (logTailFull.load()) {
        // The oldest line is cut by the ring: it starts after the first line end past `end`.
        size_t from = end;
        while (from < kLogTailMax && logTail[from] != '\n') ++from;
        if (from < kLogTailMax) writeAll(fd, logTail + from + 1, kLogTailMax - from - 1);
    }
    writeAll(fd, logTail, end);
    // Each frame as a file's name and an offset in it: enough to name the function later (resolveReport) from
    // the same build's files, without the folders of the player's machine.
    writeText(fd, "frames:\n");
    readMaps();
    for (int i = 0; i < count; ++i) writeFrame(fd, i, reinterpret_cast<uintptr_t>(frames[i]));
    writeText(fd, "end of report\n");
}

void handleFatalSignal(int sig) {
    char path[kFolderMax + 64];
    reportPath(path, sizeof path, time(nullptr));

    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char number[24];
        size_t numberLength = 0;
        appendNumber(number, numberLength, sizeof number, static_cast<unsigned long long>(sig));
        writeText(fd, "Fornalia crash report\nsignal: ");
        writeText(fd, signalName(sig));
        writeText(fd, " (");
        writeAll(fd, number, numberLength);
        writeText(fd, ")\n");
        void* frames[kMaxFrames];
        int count = backtrace(frames, kMaxFrames);
        writeBody(fd, frames, count);
        ::fsync(fd);
        ::close(fd);
    }

    // Die of the same signal, through the default action.
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(sig);
    _exit(128 + sig);
}

}  // namespace crash_reporter_detail

bool CrashReporter::install(const std::string& folderName) {
    namespace detail = crash_reporter_detail;
    if (SystemInfo::isDebuggerPresent()) return false;
    std::string chosen = folderName.empty() ? GameLogFile::folder() : folderName;
    if (!chosen.empty() && chosen.back() != '/') chosen += '/';
    if (chosen.size() + 1 > detail::kFolderMax) return false;
    std::memcpy(detail::folder, chosen.c_str(), chosen.size() + 1);
    detail::folderLength = chosen.size();
    detail::refreshUtcOffset();
    if (detail::installed) return true;

    struct utsname system;
    if (::uname(&system) == 0)
        setDetail("system",
                  std::string(system.sysname) + " " + system.release + " " + system.version + " " + system.machine);

    // backtrace() loads its unwinder on first use, which must not happen inside the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    stack_t stack;
    stack.ss_sp = detail::alternateStack;
    stack.ss_size = sizeof detail::alternateStack;
    stack.ss_flags = 0;
    sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = detail::handleFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < sizeof(detail::kSignals) / sizeof(detail::kSignals[0]); ++i) {
        sigaction(detail::kSignals[i], &action, &detail::previous[i]);
    }
    detail::installed = true;
    return true;
}

void CrashReporter::uninstall() {
    namespace detail = crash_reporter_detail;
    if (!detail::installed) return;
    for (size_t i = 0; i < sizeof(detail::kSignals) / sizeof(detail::kSignals[0]); ++i) {
        sigaction(detail::kSignals[i], &detail::previous[i], nullptr);
    }
    detail::installed = false;
}

bool CrashReporter::isInstalled() { return crash_reporter_detail::installed; }

std::string CrashReporter::writeReport(const std::string& what) {
    namespace detail = crash_reporter_detail;
    if (!detail::installed) return std::string();
    detail::refreshUtcOffset();
    char pathText[detail::kFolderMax + 64];
    detail::reportPath(pathText, sizeof pathText, time(nullptr));
    const std::string path = pathText;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::string();
    const std::string head = "Fornalia crash report\nexception: " + what + "\n";
    detail::writeAll(fd, head.data(), head.size());
    if (detail::throwFrameCount > 0) {
        detail::writeText(fd, "stack: where the exception was thrown\n");
        detail::writeBody(fd, detail::throwFrames, detail::throwFrameCount);
    } else {
        void* frames[detail::kMaxFrames];
        const int count = backtrace(frames, detail::kMaxFrames);
        detail::writeBody(fd, frames, count);
    }
    ::fsync(fd);
    ::close(fd);
    // Not in a signal handler: the stack can be named at once.
    resolveReport(path);
    return path;
}

void CrashReporter::setDetail(const std::string& name, const std::string& value) {
    namespace detail = crash_reporter_detail;
    static std::map<std::string, std::string> all;
    all[name] = value;
    std::string text;
    for (const auto& [key, line] : all) text += key + ": " + line + "\n";
    const size_t length = std::min(text.size(), detail::kDetailsMax);
    detail::detailsLength.store(0);
    std::memcpy(detail::details, text.data(), length);
    detail::detailsLength.store(length);
}

void CrashReporter::noteLogLine(std::string_view line) {
    namespace detail = crash_reporter_detail;
    size_t end = detail::logTailEnd.load();
    auto put = [&](char c) {
        detail::logTail[end++] = c;
        if (end == detail::kLogTailMax) {
            end = 0;
            detail::logTailFull.store(true);
        }
    };
    for (char c : line.substr(0, detail::kLogTailMax / 4)) put(c);
    put('\n');
    detail::logTailEnd.store(end);
}

void CrashReporter::setCrashComment(const std::string& text) {
    namespace detail = crash_reporter_detail;
    detail::refreshUtcOffset();  // the clock may have changed to or from summer time since
    // Hide the old text while the new one is copied in, so a crash mid-copy never reads a torn length.
    detail::commentLength.store(0);
    size_t length = std::min(text.size(), detail::kCommentMax);
    std::memcpy(detail::comment, text.data(), length);
    detail::commentLength.store(length);
}

namespace crash_resolve_detail {

// A frame of a report: the file's name and the offset from where it was loaded.
struct Frame {
    std::string module;
    uintptr_t offset = 0;
};

// Where this process loaded each of its files, by file name: the same build's program and libraries that a
// report names (the report of another build is never resolved).
std::map<std::string, std::string> loadedFiles() {
    std::map<std::string, std::string> files;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.empty()) {
                std::error_code error;
                path = std::filesystem::read_symlink("/proc/self/exe", error).string();  // the program itself
            }
            if (!path.empty() && path[0] == '/')
                static_cast<std::map<std::string, std::string>*>(out)->emplace(
                    std::filesystem::path(path).filename().string(), path);
            return 0;
        },
        &files);
    return files;
}

std::string demangled(const char* name) {
    if (!name) return "??";
    int status = 0;
    char* plain = __cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !plain) return name;
    std::string text = plain;
    std::free(plain);
    return text;
}

// libdw names the stack's functions and lines. It is opened the first time a report is resolved (a start after a
// crash, or a report written for an exception), so a start with nothing to resolve never maps it nor what it brings.
struct DebugInfoReader {
    decltype(&dwfl_begin) begin = nullptr;
    decltype(&dwfl_report_begin) reportBegin = nullptr;
    decltype(&dwfl_report_elf) reportElf = nullptr;
    decltype(&dwfl_report_end) reportEnd = nullptr;
    decltype(&dwfl_addrmodule) addressModule = nullptr;
    decltype(&dwfl_module_addrname) addressName = nullptr;
    decltype(&dwfl_module_getsrc) source = nullptr;
    decltype(&dwfl_lineinfo) lineInfo = nullptr;
    decltype(&dwfl_end) end = nullptr;
    Dwfl_Callbacks callbacks{};
};

// The reader, or null when libdw cannot be opened or lacks one of its functions (logged once).
const DebugInfoReader* debugInfoReader() {
    static char* debugPath = nullptr;
    static const DebugInfoReader* reader = []() -> const DebugInfoReader* {
        namespace on_use = engine::library_on_use;
        void* library = on_use::open("libdw.so.1", "CrashReporter", "the debug information reader (libdw)");
        if (!library) return nullptr;
        static DebugInfoReader functions;
        DebugInfoReader& f = functions;
        const bool all = on_use::lookUp(library, "dwfl_begin", f.begin) &&
                         on_use::lookUp(library, "dwfl_report_begin", f.reportBegin) &&
                         on_use::lookUp(library, "dwfl_report_elf", f.reportElf) &&
                         on_use::lookUp(library, "dwfl_report_end", f.reportEnd) &&
                         on_use::lookUp(library, "dwfl_addrmodule", f.addressModule) &&
                         on_use::lookUp(library, "dwfl_module_addrname", f.addressName) &&
                         on_use::lookUp(library, "dwfl_module_getsrc", f.source) &&
                         on_use::lookUp(library, "dwfl_lineinfo", f.lineInfo) &&
                         on_use::lookUp(library, "dwfl_end", f.end) &&
                         on_use::lookUp(library, "dwfl_build_id_find_elf", f.callbacks.find_elf) &&
                         on_use::lookUp(library, "dwfl_standard_find_debuginfo", f.callbacks.find_debuginfo) &&
                         on_use::lookUp(library, "dwfl_offline_section_address", f.callbacks.section_address);
        if (!all) {
            engine::log("CrashReporter: libdw lacks a function the reports need; stacks stay unnamed");
            return nullptr;
        }
        f.callbacks.debuginfo_path = &debugPath;
        return &functions;
    }();
    return reader;
}

}  // namespace crash_resolve_detail

bool CrashReporter::resolveReport(const std::string& path) {
    namespace r = crash_resolve_detail;
    // Only a report the game wrote is read and added to: a link at a report's name points somewhere else.
    std::error_code notThere;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, notThere))) return false;
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    if (text.find("\nresolved stack:\n") != std::string::npos) return false;
    std::vector<r::Frame> frames;
    std::string reportBuild;
    std::istringstream lines(text);
    std::string line;
    bool inFrames = false;
    while (std::getline(lines, line)) {
        if (line == "frames:" || line == "log tail:" || line == "end of report") {
            inFrames = line == "frames:";
            continue;
        }
        if (!inFrames && line.rfind("build id: ", 0) == 0) reportBuild = line.substr(10);
        if (!inFrames || line.empty() || line[0] != '#') continue;
        // "#<n> <file>+0x<offset>", or "#<n> ? 0x<address>" for an address in no file.
        const size_t blank = line.find(' ');
        const size_t plus = line.rfind("+0x");
        r::Frame frame;
        if (blank != std::string::npos && plus != std::string::npos && plus > blank + 1) {
            frame.module = line.substr(blank + 1, plus - blank - 1);
            frame.offset = uintptr_t(std::strtoull(line.c_str() + plus + 3, nullptr, 16));
        }
        frames.push_back(frame);
    }
    if (frames.empty()) return false;
    std::ofstream out(path, std::ios::app);
    if (!out) return false;
    // Another build's files would name the wrong functions: better none than wrong ones.
    const std::string ownBuild = GameLogFile::buildId();
    if (!reportBuild.empty() && !ownBuild.empty() && reportBuild != ownBuild) {
        out << "resolved stack:\n(not resolved: the report is of build " << reportBuild << ", this program is "
            << ownBuild << ")\n";
        return false;
    }

    const r::DebugInfoReader* dw = r::debugInfoReader();
    Dwfl* dwfl = dw ? dw->begin(&dw->callbacks) : nullptr;
    if (!dwfl) return false;
    dw->reportBegin(dwfl);
    // Each file the stack names is placed at an address of its own, far apart, and each frame looked up there.
    const std::map<std::string, std::string> files = r::loadedFiles();
    std::map<std::string, Dwarf_Addr> bases;
    Dwarf_Addr nextBase = Dwarf_Addr(1) << 40;
    for (const r::Frame& frame : frames) {
        if (frame.module.empty() || bases.count(frame.module)) continue;
        auto file = files.find(frame.module);
        if (file == files.end()) continue;
        if (dw->reportElf(dwfl, frame.module.c_str(), file->second.c_str(), -1, nextBase, false)) {
            bases[frame.module] = nextBase;
            nextBase += Dwarf_Addr(1) << 40;
        }
    }
    dw->reportEnd(dwfl, nullptr, nullptr);
    out << "resolved stack:\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const r::Frame& frame = frames[i];
        auto base = bases.find(frame.module);
        if (base == bases.end()) {
            out << "#" << i << " ?? in " << (frame.module.empty() ? "?" : frame.module) << "\n";
            continue;
        }
        // A return address points after the call; the call itself is one byte back.
        const Dwarf_Addr address = base->second + frame.offset - (i == 0 || frame.offset == 0 ? 0 : 1);
        Dwfl_Module* module = dw->addressModule(dwfl, address);
        out << "#" << i << " " << r::demangled(module ? dw->addressName(module, address) : nullptr);
        if (Dwfl_Line* source = module ? dw->source(module, address) : nullptr) {
            int lineNumber = 0;
            if (const char* file = dw->lineInfo(source, nullptr, &lineNumber, nullptr, nullptr, nullptr))
                out << " at " << file << ":" << lineNumber;
        }
        out << " in " << frame.module << "\n";
    }
    dw->end(dwfl);
    return bool(out.flush());
}

namespace crash_resolve_detail {

constexpr const char* kToldLine = "told the player: ";

bool isReportName(const std::filesystem::path& path) {
    return path.filename().string().rfind("crash-", 0) == 0 && path.extension() == ".txt";
}

}  // namespace crash_resolve_detail

std::vector<std::string> CrashReporter::reportsToTell(const std::string& folder) {
    namespace r = crash_resolve_detail;
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!r::isReportName(it->path()) || !it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        if (!in || text.str().find(std::string("\n") + r::kToldLine) != std::string::npos) continue;
        found.emplace_back(it->last_write_time(kind), it->path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [when, path] : found) paths.push_back(std::move(path));
    return paths;
}

std::string CrashReporter::noticeFor(const std::vector<std::string>& reports) {
    if (reports.size() == 1)
        return "Fornalia closed unexpectedly last time.\nA crash report was written to:\n" + reports.front() +
               "\n\nThe game log beside it (game.log) shows what led to it.";
    return "Fornalia closed unexpectedly " + std::to_string(reports.size()) +
           " times since it last started well.\nCrash reports were written to:\n" +
           std::filesystem::path(reports.back()).parent_path().string() + "\nThe latest is " +
           std::filesystem::path(reports.back()).filename().string() +
           ".\n\nThe game log beside them (game.log) shows what led to them.";
}

bool CrashReporter::markTold(const std::string& path) {
    namespace detail = crash_reporter_detail;
    detail::refreshUtcOffset();
    char when[64];
    size_t length = 0;
    detail::appendLocalTime(when, length, sizeof when, time(nullptr), false);
    std::ofstream out(path, std::ios::app);
    out << crash_resolve_detail::kToldLine << std::string(when, length) << "\n";
    return bool(out.flush());
}

int CrashReporter::resolveReports(const std::string& folder) {
    int resolved = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("crash-", 0) == 0 && it->path().extension() == ".txt" && resolveReport(it->path().string()))
            ++resolved;
    }
    return resolved;
}

}  // namespace platform

// Every exception thrown in the program passes here first: its stack is taken where it is thrown, for the report
// of an exception that ends the game (the catch in main() sees only its own stack).
// (The type is the compiler's own declaration of it: the type information travels as a plain pointer.)
extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
    namespace detail = platform::crash_reporter_detail;
    detail::throwFrameCount = backtrace(detail::throwFrames, detail::kMaxFrames);
    using Throw = void (*)(void*, void*, void (*)(void*));
    static const Throw next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    next(object, type, destroy);
    __builtin_unreachable();
}
