#pragma once
// Writes a crash report when the game dies of a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS):
// "crash-<unix time>.txt" in the chosen folder (the writable folder by default), holding the signal, the
// comment set with setCrashComment and a backtrace. An exception that leaves the game loop is reported the
// same way through writeReport, by the program entry that catches it. The process then dies of the same signal as it would
// have without us. Installed once at program start, and not at all when a debugger is attached (the
// debugger wants the fault itself). Everything the handler needs is prepared beforehand, so the handler
// only makes async-signal-safe calls.
#include <string>

namespace platform {

class CrashReporter {
public:
    // Installs the handlers; `folder` empty means the writable folder. False (and nothing installed) when a
    // debugger is attached or the folder name is too long.
    static bool install(const std::string& folder = "");
    // Puts the default handlers back.
    static void uninstall();
    static bool isInstalled();
    // A line of context for the next report (longer text is cut).
    static void setCrashComment(const std::string& comment);
    // Writes a report now, naming `what` went wrong instead of a signal; only while installed (with a
    // debugger attached nothing is written). Returns the report's path, "" when none was written.
    static std::string writeReport(const std::string& what);
};

}  // namespace platform
