#pragma once
// The game log, "game.log" in the game's state folder (folder()): the file a player can send when something went
// wrong. Once
// the game owns its save folder, startRun() opens this run's part of the file with a line naming the time, the
// version and the build id, and from then on every engine log line goes both to standard error (as before)
// and to the file with a time stamp; appendToGameLog's lines go to the file alone, stamped the same way. The
// file is bounded: a new run keeps only the last few runs before it, and a run that logs more than its share
// stops writing with one line that says so. The last lines of the run are also handed to the crash reporter,
// so a crash report can show what led to it.
#include <string>
#include <string_view>

namespace platform {

class GameLogFile {
public:
    static constexpr const char* kFileName = "game.log";
    static constexpr const char* kRunMarker = "=== ";
    // The runs the file keeps: this one and the four before it.
    static constexpr int kKeptRuns = 5;
    // The most one run writes, and the most the earlier runs kept at a start may take.
    static constexpr size_t kMaxRunBytes = size_t(2) << 20;

    // Where the game log and the crash reports are kept: with the saves in the writable folder when $FORNALIA_HOME
    // is set (a test's or a portable game's own folder), else $XDG_STATE_HOME/fornalia (an absolute one), else
    // ~/.local/state/fornalia. Made (for this user only) when missing; one that cannot be made is said on
    // standard error.
    static std::string folder();

    // Trims the file in `folder` to the runs before this one that it keeps, writes this run's first line and
    // sends the engine's log lines to the file from now on. A file that cannot be written is said once on
    // standard error, where every line goes anyway.
    static void startRun(const std::string& folder, const std::string& versionText);
    // Stops sending engine lines to the file (tests; the end of the program).
    static void stopRun();
    static bool isCapturing();
    // Appends one stamped line to "game.log" in `folder`; nothing when it cannot be opened.
    static void append(const std::string& folder, std::string_view line);

    // "2026-12-16 14:05:09.042": local time to the millisecond.
    static std::string timeStamp();
    // The program's build id (the linker's GNU build-id note, in hex); "" when it has none.
    static std::string buildId();
    // What a run's first line says after the marker.
    static std::string runHeader(const std::string& versionText);
    // Keeps the last `keptRuns` runs of a log's text (and at most `maxBytes` of it, cut at a line).
    static std::string trimmed(const std::string& text, int keptRuns, size_t maxBytes);
};

}  // namespace platform
