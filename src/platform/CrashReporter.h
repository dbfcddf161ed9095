#pragma once
// Writes a crash report when the game dies of a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS):
// "crash-<local date>-<local time>.txt" (crash-20261218-041233.txt) in the chosen folder (the game log's folder by
// default), holding the signal, the local time in ISO 8601 form with its distance from UTC, the details set
// beforehand (version, build id, system, graphics driver), the comment set with setCrashComment, the last lines of
// the game log and the stack, each frame as a file's name and an offset in it ("#2 libfornalia_scenes.so+0x1a2b"):
// no folder of the player's machine goes into a report. An exception that
// leaves the game loop is reported the same way through writeReport, by the program entry that catches it, with
// the stack where the exception was thrown. The process then dies of the same signal as it would have without
// us. Installed once at program start, and not at all when a debugger is attached (the debugger wants the fault
// itself). Everything the handler needs is prepared beforehand, so the handler only makes async-signal-safe
// calls: the function names, source files and lines of the stack are found later, outside the handler, by
// resolveReports (the next start, or tools) from the debug information the build left in the program (libdw).
#include <string>
#include <string_view>
#include <vector>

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
    // Lines every report carries ("version: ...", "build id: ...", "system: ...", "graphics: ..."), kept
    // under `name`, replacing an earlier detail of that name.
    static void setDetail(const std::string& name, const std::string& value);
    // Remembers a log line for the next report's tail (the last lines are kept).
    static void noteLogLine(std::string_view line);
    // Writes a report now, naming `what` went wrong instead of a signal; only while installed (with a
    // debugger attached nothing is written). An exception's report carries the stack where it was thrown (when
    // it was thrown on this thread) and is resolved at once. Returns the report's path, "" when none was written.
    static std::string writeReport(const std::string& what);

    // Adds the stack's function names, files and lines to every report in `folder` that has none yet; returns
    // how many were resolved. A report of another build of the program is marked so and left unresolved.
    static int resolveReports(const std::string& folder);
    // The reports in `folder` the player has not been told of yet, oldest first.
    static std::vector<std::string> reportsToTell(const std::string& folder);
    // What the player is told at the start after a crash: that the game closed unexpectedly and where its
    // reports are. `reports` is not empty.
    static std::string noticeFor(const std::vector<std::string>& reports);
    // Marks a report told (a line at its end), so the next start does not tell it again.
    static bool markTold(const std::string& path);
    // Adds the resolved stack to one report; false when it has no stack or is of another build.
    static bool resolveReport(const std::string& path);
};

}  // namespace platform
