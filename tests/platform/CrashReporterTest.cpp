#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlatformTestSupport.h"
#include "platform/CrashReporter.h"

namespace {

using platform::CrashReporter;

// Crashes a forked child with the reporter installed and returns how it ended and the report it left.
struct CrashOutcome {
    bool diedBySignal = false;
    int signal = 0;
    int reports = 0;
    std::string report;
};

CrashOutcome crashChild(const std::string& folder, void (*crash)()) {
    CrashOutcome outcome;
    pid_t child = fork();
    if (child == 0) {
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (!CrashReporter::install(folder)) _exit(90);
        CrashReporter::setCrashComment("Crash comment: fornalia test/n");
        crash();
        _exit(91);
    }
    int status = 0;
    waitpid(child, &status, 0);
    outcome.diedBySignal = WIFSIGNALED(status);
    outcome.signal = outcome.diedBySignal ? WTERMSIG(status) : -WEXITSTATUS(status);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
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
        platform_test::TempFolder folder;
        CrashOutcome outcome = crashChild(folder.path(), c.crash);
        EXPECT_TRUE(outcome.diedBySignal);
        EXPECT_EQ(outcome.signal, c.signal);
        ASSERT_EQ(outcome.reports, 1);
        EXPECT_NE(outcome.report.find(std::string("signal: ") + c.name), std::string::npos) << outcome.report;
        EXPECT_NE(outcome.report.find("comment: Crash comment: fornalia test/n\n"), std::string::npos);
        size_t trace = outcome.report.find("backtrace:\n");
        ASSERT_NE(trace, std::string::npos);
        EXPECT_GT(outcome.report.size(), trace + 20) << "no frames after the backtrace header";
    }
}

TEST(CrashReporterTest, AnExceptionReportNamesWhatWentWrongOnlyWhileInstalled) {
    platform_test::TempFolder folder;
    EXPECT_EQ(CrashReporter::writeReport("never installed"), "");
    // In a child, so that this test program keeps its own signal handling.
    CrashOutcome outcome = crashChild(folder.path(), [] {
        CrashReporter::setCrashComment("Minidump comment: fornalia\n");
        _exit(CrashReporter::writeReport("out of dough").empty() ? 92 : 0);
    });
    EXPECT_FALSE(outcome.diedBySignal);
    EXPECT_EQ(outcome.signal, 0) << "the child wrote its report and exited";
    ASSERT_EQ(outcome.reports, 1);
    EXPECT_NE(outcome.report.find("exception: out of dough\n"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("comment: Minidump comment: fornalia\n\n"), std::string::npos) << outcome.report;
}

}  // namespace
