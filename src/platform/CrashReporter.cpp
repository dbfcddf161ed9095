#include "platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/services/FileUtils.h"
#include "platform/SystemInfo.h"

namespace platform {

namespace crash_reporter_detail {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kFolderMax = 3072;
constexpr size_t kCommentMax = 1024;

// Filled before any crash; the handler only reads them.
char folder[kFolderMax];
size_t folderLength = 0;
char comment[kCommentMax];
std::atomic<size_t> commentLength{0};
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

void handleFatalSignal(int sig) {
    char path[kFolderMax + 64];
    size_t length = 0;
    append(path, length, sizeof path, folder, folderLength);
    append(path, length, sizeof path, "crash-", 6);
    appendNumber(path, length, sizeof path, static_cast<unsigned long long>(time(nullptr)));
    append(path, length, sizeof path, ".txt", 4);

    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char number[24];
        size_t numberLength = 0;
        appendNumber(number, numberLength, sizeof number, static_cast<unsigned long long>(sig));
        writeText(fd, "Fornalia crash report\nsignal: ");
        writeText(fd, signalName(sig));
        writeText(fd, " (");
        writeAll(fd, number, numberLength);
        writeText(fd, ")\ncomment: ");
        writeAll(fd, comment, commentLength.load());
        writeText(fd, "\nbacktrace:\n");
        void* frames[64];
        int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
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
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::string();
    const std::string head = "Fornalia crash report\nexception: " + what + "\ncomment: ";
    detail::writeAll(fd, head.data(), head.size());
    detail::writeAll(fd, detail::comment, detail::commentLength.load());
    detail::writeText(fd, "\nbacktrace:\n");
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    ::fsync(fd);
    ::close(fd);
    return path;
}

void CrashReporter::setCrashComment(const std::string& text) {
    namespace detail = crash_reporter_detail;
    // Hide the old text while the new one is copied in, so a crash mid-copy never reads a torn length.
    detail::commentLength.store(0);
    size_t length = std::min(text.size(), detail::kCommentMax);
    std::memcpy(detail::comment, text.data(), length);
    detail::commentLength.store(length);
}

}  // namespace platform
