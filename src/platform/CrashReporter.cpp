#include "platform/CrashReporter.h"

#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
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

// Everything after the first line of a report, signal or exception alike; async-signal-safe.
void writeBody(int fd, void* const* frames, int count) {
    char number[24];
    size_t numberLength = 0;
    appendNumber(number, numberLength, sizeof number, static_cast<unsigned long long>(time(nullptr)));
    writeText(fd, "time: ");
    writeAll(fd, number, numberLength);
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
    writeText(fd, "frames:\n");
    for (int i = 0; i < count; ++i) {
        writeHex(fd, reinterpret_cast<uintptr_t>(frames[i]));
        writeText(fd, "\n");
    }
    writeText(fd, "backtrace:\n");
    backtrace_symbols_fd(frames, count, fd);
    // The memory map says which file each address belongs to, so the stack can be named after the fact.
    writeText(fd, "maps:\n");
    int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(maps, buffer, sizeof buffer)) > 0) writeAll(fd, buffer, size_t(got));
        ::close(maps);
    }
    writeText(fd, "end of report\n");
}

void handleFatalSignal(int sig) {
    char path[kFolderMax + 64];
    size_t length = 0;
    append(path, length, sizeof path, folder, folderLength);
    append(path, length, sizeof path, "crash-", 6);
    appendNumber(path, length, sizeof path, static_cast<unsigned long long>(time(nullptr)));
    append(path, length, sizeof path, ".txt", 4);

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
    std::string chosen = folderName.empty() ? engine::FileUtils::getInstance()->getWritablePath() : folderName;
    if (!chosen.empty() && chosen.back() != '/') chosen += '/';
    if (chosen.size() + 1 > detail::kFolderMax) return false;
    std::memcpy(detail::folder, chosen.c_str(), chosen.size() + 1);
    detail::folderLength = chosen.size();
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
    const std::string path =
        std::string(detail::folder, detail::folderLength) + "crash-" + std::to_string(time(nullptr)) + ".txt";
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
    // Hide the old text while the new one is copied in, so a crash mid-copy never reads a torn length.
    detail::commentLength.store(0);
    size_t length = std::min(text.size(), detail::kCommentMax);
    std::memcpy(detail::comment, text.data(), length);
    detail::commentLength.store(length);
}

namespace crash_resolve_detail {

struct Mapping {
    uintptr_t start = 0, end = 0, offset = 0;
    std::string path;
};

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
    decltype(&dwfl_module_info) moduleInfo = nullptr;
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
                         on_use::lookUp(library, "dwfl_module_info", f.moduleInfo) &&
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
    std::vector<uintptr_t> frames;
    std::vector<r::Mapping> maps;
    std::string reportBuild;
    std::istringstream lines(text);
    std::string line, section;
    while (std::getline(lines, line)) {
        if (line == "frames:" || line == "maps:" || line == "backtrace:" || line == "log tail:") {
            section = line;
            continue;
        }
        if (line.rfind("build id: ", 0) == 0) reportBuild = line.substr(10);
        if (section == "frames:" && line.rfind("0x", 0) == 0) {
            frames.push_back(uintptr_t(std::strtoull(line.c_str(), nullptr, 16)));
        } else if (section == "maps:") {
            r::Mapping m;
            char perms[8] = {};
            unsigned long long start = 0, end = 0, offset = 0;
            int consumed = 0;
            if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %*s %*s %n", &start, &end, perms, &offset, &consumed) < 4)
                continue;
            m.start = uintptr_t(start), m.end = uintptr_t(end), m.offset = uintptr_t(offset);
            if (consumed > 0 && size_t(consumed) < line.size()) m.path = line.substr(size_t(consumed));
            if (!m.path.empty() && m.path[0] == '/') maps.push_back(m);
        }
    }
    if (frames.empty() || maps.empty()) return false;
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
    std::map<std::string, uintptr_t> bases;
    for (const r::Mapping& m : maps)
        if (m.offset == 0 && !bases.count(m.path)) bases[m.path] = m.start;
    for (const auto& [file, base] : bases) {
        const std::string name = std::filesystem::path(file).filename().string();
        dw->reportElf(dwfl, name.c_str(), file.c_str(), -1, base, false);
    }
    dw->reportEnd(dwfl, nullptr, nullptr);
    out << "resolved stack:\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        // A return address points after the call; the call itself is one byte back.
        const Dwarf_Addr address = i == 0 ? frames[i] : frames[i] - 1;
        Dwfl_Module* module = dw->addressModule(dwfl, address);
        const char* moduleName =
            module ? dw->moduleInfo(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) : nullptr;
        out << "#" << i << " " << r::demangled(module ? dw->addressName(module, address) : nullptr);
        if (Dwfl_Line* source = module ? dw->source(module, address) : nullptr) {
            int lineNumber = 0;
            if (const char* file = dw->lineInfo(source, nullptr, &lineNumber, nullptr, nullptr, nullptr))
                out << " at " << file << ":" << lineNumber;
        }
        out << " in " << (moduleName ? moduleName : "?") << "\n";
    }
    dw->end(dwfl);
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
