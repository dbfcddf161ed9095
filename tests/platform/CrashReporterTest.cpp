#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

// Named and kept out of line, so the resolved stack has them to name.
// A write to a page that was just given back: a real fault, wherever page zero happens to be mapped.
__attribute__((noinline)) void crashReportDeliberateFault() {
    const long page = sysconf(_SC_PAGESIZE);
    void* gone = mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    munmap(gone, size_t(page));
    *static_cast<volatile int*>(gone) = 1;
}

__attribute__((noinline)) void crashReportThrowingFunction() { throw std::runtime_error("the oven door is stuck"); }

namespace {

TEST(CrashReporterTest, TheStackOfAFaultIsNamedAtTheNextStart) {
    platform_test::TempFolder folder;
    CrashReporter::setDetail("version", "9.8.7 (6)");
    CrashReporter::noteLogLine("Loading spritesheets...");
    CrashOutcome outcome = crashChild(folder.path(), [] { crashReportDeliberateFault(); });
    EXPECT_TRUE(outcome.diedBySignal) << outcome.signal;
    ASSERT_EQ(outcome.reports, 1);
    EXPECT_NE(outcome.report.find("version: 9.8.7 (6)\n"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("time: "), std::string::npos);
    EXPECT_NE(outcome.report.find("log tail:\nLoading spritesheets...\n"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("maps:\n"), std::string::npos);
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
    const size_t stack = resolved.find("resolved stack:\n");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_NE(resolved.find("crashReportDeliberateFault()", stack), std::string::npos) << resolved.substr(stack);
    EXPECT_NE(resolved.find("CrashReporterTest.cpp:", stack), std::string::npos) << resolved.substr(stack);
}

TEST(CrashReporterTest, AnExceptionIsReportedWithTheStackWhereItWasThrown) {
    platform_test::TempFolder folder;
    CrashOutcome outcome = crashChild(folder.path(), [] {
        try {
            crashReportThrowingFunction();
        } catch (const std::exception& error) {
            _exit(CrashReporter::writeReport(error.what()).empty() ? 92 : 0);
        }
    });
    ASSERT_EQ(outcome.reports, 1);
    EXPECT_NE(outcome.report.find("exception: the oven door is stuck\n"), std::string::npos) << outcome.report;
    const size_t stack = outcome.report.find("resolved stack:\n");
    ASSERT_NE(stack, std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("crashReportThrowingFunction()", stack), std::string::npos)
        << outcome.report.substr(stack);
}

}  // namespace
