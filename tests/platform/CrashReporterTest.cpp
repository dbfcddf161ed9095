/*
 * Crashes forked children on purpose and reads the reports they leave, so that the test program
 * itself never installs the crash handlers. crashChild() installs the reporter in the child, runs
 * the given crash and hands back how the child ended with the text of its report. The tests then
 * follow a report through its life: written at the crash with bare frames, given function names by
 * resolveReports() as at the next start, offered to the player, and marked as told. Whatever the
 * parent sets in the reporter before the fork is inherited by the child and shows up in its
 * report.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/CrashReporter.h"

namespace {

using platform::CrashReporter;

// Crashes a forked child with the reporter installed and returns how it ended and the report it left.
struct CrashOutcome {
    bool diedBySignal = false;
    // The signal's number when one ended the child, otherwise the exit status negated: 0 for a
    // clean exit, -90 when the reporter could not be installed, -91 when the crash function
    // returned, -92 when writeReport() gave no path.
    int signal = 0;
    // How many crash-*.txt files the folder holds afterwards. With more than one, the text below
    // is that of the file read last, so tests check this count before they read it.
    int reports = 0;
    std::string report;
};

// The crash is a plain function pointer, so only lambdas that capture nothing can be passed. The
// folder must exist and should hold no earlier reports, since all of them are counted.
CrashOutcome crashChild(const std::string& folder, void (*crash)()) {
    CrashOutcome outcome;
    pid_t child = fork();
    if (child == 0) {
        // Keeps the deliberate crashes from leaving core files behind.
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // _exit() ends the child at once, without running the exit handlers or flushing the output
        // buffers it copied from the test program, which would print their contents twice.
        if (!CrashReporter::install(folder)) _exit(90);
        CrashReporter::setCrashComment("Crash comment: fornalia test/n");
        crash();
        _exit(91);
    }
    int status = 0;
    // Waits for the child's end, so the report is complete before the folder is read.
    waitpid(child, &status, 0);
    outcome.diedBySignal = WIFSIGNALED(status);
    outcome.signal = outcome.diedBySignal ? WTERMSIG(status) : -WEXITSTATUS(status);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // rfind() with position 0 can match only at the start, which makes it a prefix test.
        if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt") {
            ++outcome.reports;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            outcome.report = text.str();
        }
    }
    return outcome;
}

// The reporter must not swallow the crash: after writing, the child still has to die of the same
// signal, so that whoever started the program sees the true cause.
TEST(CrashReporterTest, FatalSignalWritesReportThenDiesOfTheSignal) {
    struct Case {
        const char* name;
        int signal;
        void (*crash)();
    };
    const Case cases[] = {
        {"SIGSEGV", SIGSEGV, [] { raise(SIGSEGV); }},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
        {"SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that exactly one report is expected every time.
        platform_test::TempFolder folder;
        CrashOutcome outcome = crashChild(folder.path(), c.crash);
        EXPECT_TRUE(outcome.diedBySignal);
        EXPECT_EQ(outcome.signal, c.signal);
        ASSERT_EQ(outcome.reports, 1);
        EXPECT_NE(outcome.report.find(std::string("signal: ") + c.name), std::string::npos) << outcome.report;
        // The "/n" is a slash and a letter and must come through unchanged; the real line break
        // after it closes the comment line.
        EXPECT_NE(outcome.report.find("comment: Crash comment: fornalia test/n\n"), std::string::npos);
        // Frame 0 must follow the heading directly, and the end mark is searched from there on. A
        // handler that stopped halfway through the frames would leave no end mark.
        size_t trace = outcome.report.find("frames:\n#0 ");
        ASSERT_NE(trace, std::string::npos) << outcome.report;
        EXPECT_NE(outcome.report.find("end of report\n", trace), std::string::npos);
    }
}

TEST(CrashReporterTest, AnExceptionReportNamesWhatWentWrongOnlyWhileInstalled) {
    platform_test::TempFolder folder;
    // This process never installs the reporter, so there is nowhere to write to and the returned
    // path is empty.
    EXPECT_EQ(CrashReporter::writeReport("never installed"), "");
    // In a child, so that this test program keeps its own signal handling.
    CrashOutcome outcome = crashChild(folder.path(), [] {
        // Replaces the comment that crashChild() has just set; the report must carry the later
        // one.
        CrashReporter::setCrashComment("fornalia -windowed");
        _exit(CrashReporter::writeReport("out of dough").empty() ? 92 : 0);
    });
    EXPECT_FALSE(outcome.diedBySignal);
    EXPECT_EQ(outcome.signal, 0) << "the child wrote its report and exited";
    ASSERT_EQ(outcome.reports, 1);
    EXPECT_NE(outcome.report.find("exception: out of dough\n"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("comment: fornalia -windowed\n"), std::string::npos) << outcome.report;
}

}  // namespace

// Named and kept out of line, so the resolved stack has them to name.
// A write to a page that was just given back: a real fault, wherever page zero happens to be mapped.
__attribute__((noinline)) void crashReportDeliberateFault() {
    // mmap() and munmap() work in whole pages, so the size is asked of the system instead of
    // assumed.
    const long page = sysconf(_SC_PAGESIZE);
    void* gone = mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // From here on the address belongs to no mapping, so the write below faults. The volatile
    // access keeps the compiler from dropping a store that nothing reads.
    munmap(gone, size_t(page));
    *static_cast<volatile int*>(gone) = 1;
}

__attribute__((noinline)) void crashReportThrowingFunction() { throw std::runtime_error("the oven door is stuck"); }

namespace {

TEST(CrashReporterTest, TheStackOfAFaultIsNamedAtTheNextStart) {
    platform_test::TempFolder folder;
    // Set in the parent before the fork; the child starts with a copy of this memory, so both
    // lines appear in its report.
    CrashReporter::setDetail("version", "9.8.7 (6)");
    CrashReporter::noteLogLine("Loading spritesheets...");
    CrashOutcome outcome = crashChild(folder.path(), [] { crashReportDeliberateFault(); });
    EXPECT_TRUE(outcome.diedBySignal) << outcome.signal;
    ASSERT_EQ(outcome.reports, 1);
    EXPECT_NE(outcome.report.find("version: 9.8.7 (6)\n"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("time: "), std::string::npos);
    EXPECT_NE(outcome.report.find("log tail:\nLoading spritesheets...\n"), std::string::npos) << outcome.report;
    // Looking up names needs memory allocation and file reading, which a signal handler cannot
    // rely on after a crash, so the names wait for resolveReports().
    EXPECT_EQ(outcome.report.find("resolved stack:"), std::string::npos) << "nothing is resolved in the handler";

    // What the next start does with it.
    EXPECT_EQ(CrashReporter::resolveReports(folder.path()), 1);
    EXPECT_EQ(CrashReporter::resolveReports(folder.path()), 0) << "a resolved report is left as it is";
    std::string resolved;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("resolved stack:") != std::string::npos) resolved = text.str();
    }
    // The searches below begin at this heading, so a name found earlier in the report does not
    // count.
    const size_t stack = resolved.find("resolved stack:\n");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_NE(resolved.find("crashReportDeliberateFault()", stack), std::string::npos) << resolved.substr(stack);
    EXPECT_NE(resolved.find("CrashReporterTest.cpp:", stack), std::string::npos) << resolved.substr(stack);
}

// What a person reading a report finds: the local time as ISO 8601 with its distance from UTC (in the file's name
// too), the stack as files' names and offsets with no folder of the machine in it, and at the next start a notice
// naming the report, given once.
TEST(CrashReporterTest, AReportAPersonReads) {
    platform_test::TempFolder folder;
    const std::time_t before = std::time(nullptr);
    CrashOutcome outcome;
    {
        // In a TZ value the sign is the reverse of the usual one, so -5:30 means 5 hours 30
        // minutes ahead of UTC. The child inherits the variable, and the scope ends it before the
        // parent goes on.
        platform_test::ScopedEnv zone("TZ", "<+0530>-5:30");
        outcome = crashChild(folder.path(), [] { crashReportDeliberateFault(); });
    }
    // Makes the C library read the restored zone again.
    tzset();
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(outcome.reports, 1);
    const std::string& report = outcome.report;

    std::smatch time;
    ASSERT_TRUE(std::regex_search(report, time,
                                  std::regex("\ntime: ([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})"
                                             "\\+05:30\n")))
        << report;
    std::tm written{};
    // std::tm counts years from 1900 and months from 0, so 2026 becomes 126 and December becomes
    // 11.
    written.tm_year = std::stoi(time[1]) - 1900;
    written.tm_mon = std::stoi(time[2]) - 1;
    written.tm_mday = std::stoi(time[3]);
    written.tm_hour = std::stoi(time[4]);
    written.tm_min = std::stoi(time[5]);
    written.tm_sec = std::stoi(time[6]);
    // timegm() takes the fields as UTC although they are local time, so the offset of 19800
    // seconds is taken off: 14:30 at +05:30 is 09:00 UTC. The result must lie between the two
    // times noted around the crash, both included, because they are whole seconds.
    const std::time_t when = timegm(&written) - (5 * 3600 + 30 * 60);
    EXPECT_GE(when, before);
    EXPECT_LE(when, after);
    // The same digits without their separators: 2026-12-17T10:10:10 gives
    // crash-20261217-101010.txt.
    const std::string name = "crash-" + time[1].str() + time[2].str() + time[3].str() + "-" + time[4].str() +
                             time[5].str() + time[6].str() + ".txt";
    ASSERT_TRUE(std::filesystem::exists(folder.path() + name)) << name;

    // The frames name the files, never their folders: the test program's own is one of them.
    const size_t frames = report.find("\nframes:\n");
    ASSERT_NE(frames, std::string::npos) << report;
    // The heading with its two line breaks is 9 characters long, so this is the text between it
    // and the end mark.
    const std::string stack = report.substr(frames + 9, report.find("end of report") - frames - 9);
    // The pattern wants a line break before the number. The cut text starts right at frame 0, so
    // the match has to come from a later frame.
    EXPECT_TRUE(std::regex_search(stack, std::regex("\n#[0-9]+ test_platform\\+0x[0-9a-f]+\n"))) << stack;
    EXPECT_EQ(stack.find('/'), std::string::npos) << stack;
    EXPECT_EQ(report.find("maps:"), std::string::npos);
    std::error_code error;
    const std::string programFolder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
    EXPECT_EQ(report.find(programFolder), std::string::npos) << report;

    // The next start names the functions and tells the player once.
    EXPECT_EQ(CrashReporter::resolveReports(folder.path()), 1);
    const std::vector<std::string> toTell = CrashReporter::reportsToTell(folder.path());
    ASSERT_EQ(toTell, std::vector<std::string>{folder.path() + name});
    const std::string notice = CrashReporter::noticeFor(toTell);
    EXPECT_NE(notice.find("closed unexpectedly"), std::string::npos) << notice;
    EXPECT_NE(notice.find(folder.path() + name), std::string::npos) << notice;
    // Once marked, the report is no longer offered, but it stays under the same name with its
    // resolved functions, as the reads below show.
    EXPECT_TRUE(CrashReporter::markTold(toTell.front()));
    EXPECT_TRUE(CrashReporter::reportsToTell(folder.path()).empty());
    std::ifstream in(folder.path() + name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("crashReportDeliberateFault()"), std::string::npos) << text.str();
}

TEST(CrashReporterTest, SeveralReportsAreToldTogetherWithTheLatestNamed) {
    // No such files exist; the notice is built from the paths alone. The folder is named once, and
    // the second path is the latest both by its place in the list and by the time in its name.
    const std::string notice = CrashReporter::noticeFor({"/home/p/.local/state/fornalia/crash-20261217-101010.txt",
                                                         "/home/p/.local/state/fornalia/crash-20261218-090909.txt"});
    EXPECT_NE(notice.find("2 times"), std::string::npos) << notice;
    EXPECT_NE(notice.find("/home/p/.local/state/fornalia\n"), std::string::npos) << notice;
    EXPECT_NE(notice.find("The latest is crash-20261218-090909.txt"), std::string::npos) << notice;
}

TEST(CrashReporterTest, AnExceptionIsReportedWithTheStackWhereItWasThrown) {
    platform_test::TempFolder folder;
    CrashOutcome outcome = crashChild(folder.path(), [] {
        try {
            crashReportThrowingFunction();
        } catch (const std::exception& error) {
            // By now the stack has unwound to this handler and the throwing function is gone from
            // it, so its name can only come from a stack recorded at the throw.
            _exit(CrashReporter::writeReport(error.what()).empty() ? 92 : 0);
        }
    });
    ASSERT_EQ(outcome.reports, 1);
    EXPECT_NE(outcome.report.find("exception: the oven door is stuck\n"), std::string::npos) << outcome.report;
    // Unlike the report of a signal, this one has its names at once, with no call to
    // resolveReports().
    const size_t stack = outcome.report.find("resolved stack:\n");
    ASSERT_NE(stack, std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("crashReportThrowingFunction()", stack), std::string::npos)
        << outcome.report.substr(stack);
}

}  // namespace
