// Nothing the game writes in its folder goes through a link planted at the file's name: every writer either
// replaces the link with its own file or refuses it, and the file the link points to is left as it was.
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/services/UserDefault.h"
#include "platform/CrashReporter.h"
#include "platform/GameLogFile.h"
#include "platform/GameSettings.h"
#include "platform/SingleInstanceLock.h"
#include "platform/StoreClient.h"
#include "platform/StoreUserStats.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so comparing with known contents also fails
// when the file has gone.
std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder outside the game's, for the files the planted links point to.
class OutsideFolder {
public:
    OutsideFolder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "fornalia-outside-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~OutsideFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One way the game writes to disk, with the names it may touch. A new writer needs its temporary
// and backup names listed too, since a link there could be followed just as well.
struct Writer {
    const char* what;
    std::vector<std::string> plantedNames;  // names in the game's folder a link is planted at
    // Some writers ignore the argument and reach the same folder through the singletons that
    // TempFolder made afresh.
    std::function<void(const std::string& folder)> write;
};

// Follows the order the store demands: achievements can be set only after the answer to
// requestCurrentStats() has been delivered by runCallbacks(). The client works in the store
// subfolder, where the links for this writer are planted.
void storeEverything(const std::string& folder) {
    platform::GameSettings::getInstance().load();
    platform_test::ScopedEnv store("FORNALIA_STORE", std::nullopt);
    platform::StoreClient client(folder + "/store");
    // A failed ASSERT leaves only this function; the caller still goes on to check the linked
    // files.
    ASSERT_TRUE(client.init());
    client.userStats().requestCurrentStats();
    client.runCallbacks();
    client.userStats().setAchievement("achievement01");
    client.userStats().storeStats();
    client.runCallbacks();
}

void logSomeRuns(const std::string& folder) {
    // Enough runs that the log is trimmed at the start of the last one.
    for (int run = 0; run <= platform::GameLogFile::kKeptRuns + 1; ++run) {
        platform::GameLogFile::startRun(folder, "run " + std::to_string(run));
        engine::log("a line of run %d", run);
        platform::GameLogFile::stopRun();
    }
}

// Runs in a forked child, so the installed crash handling and the exit do not touch the test
// process. The parent waits for the child to end before it resolves the reports, so the report has
// been written by then.
void reportInAChild(const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        // A core size limit of zero keeps the child from leaving a core file.
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (!platform::CrashReporter::install(folder + "/")) _exit(90);
        platform::CrashReporter::writeReport("out of dough");
        // _exit skips exit handlers and static destructors, which the child copied from the test
        // runner and must not run a second time.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    platform::CrashReporter::resolveReports(folder);
}

// A report's name holds the second it is written in, which cannot be known beforehand, so links
// are planted for the current second and the next three: from 1000 that is crash-1000.txt to
// crash-1003.txt.
std::vector<std::string> crashReportNamesOfTheNextSeconds() {
    std::vector<std::string> names;
    const time_t now = time(nullptr);
    for (time_t at = now; at <= now + 3; ++at) names.push_back("crash-" + std::to_string(at) + ".txt");
    return names;
}

TEST(PlantedLinkTest, NoWriterWritesThroughALinkAtItsName) {
    const std::vector<Writer> writers = {
        {"the kept session",
         {std::string(platform::GameSettings::kSessionFileName),
          std::string(platform::GameSettings::kSessionFileName) + ".tmp"},
         [](const std::string&) {
             platform::GameSettings::getInstance().load();
             EXPECT_TRUE(platform::GameSettings::getInstance().storeSession("s3ss10n"));
         }},
        {"the lock",
         {platform::SingleInstanceLock::kFileName},
         [](const std::string& folder) {
             platform::SingleInstanceLock lock;
             // The lock refuses a link where the other writers may replace it, so acquiring must
             // not succeed here.
             EXPECT_NE(lock.acquire(folder), platform::SingleInstanceLock::Result::Acquired);
         }},
        {"the game log",
         {platform::GameLogFile::kFileName, std::string(platform::GameLogFile::kFileName) + ".tmp"},
         logSomeRuns},
        {"the user defaults",
         {"UserDefault.txt", "UserDefault.txt.bak"},
         [](const std::string&) {
             auto* defaults = engine::UserDefault::getInstance();
             defaults->setStringForKey("shop", "open");
             EXPECT_TRUE(defaults->flush());
             // A second flush with a changed value makes the writer replace a file it has just
             // written, besides creating one.
             defaults->setStringForKey("shop", "closed");
             EXPECT_TRUE(defaults->flush());
         }},
        {"the store's files", {"store/user.txt", "store/stats.txt", "store/leaderboards.txt"}, storeEverything},
        {"a crash report", crashReportNamesOfTheNextSeconds(), reportInAChild},
        {"a screenshot (FORNALIA_SCREENSHOT names it)",
         {"shot.png"},
         [](const std::string& folder) { EXPECT_TRUE(engine::Image(4, 4).saveToFile(folder + "/shot.png")); }},
    };
    // A link to a file of the player's elsewhere, and a link to a name where there is none yet.
    for (const bool dangling : {false, true}) {
        // Each writer gets a new pair of folders for each kind of link, so no file or link from
        // another pass can hide a mistake.
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.what) + (dangling ? ", links to no file" : ", links to a file"));
            platform_test::TempFolder folder;
            OutsideFolder elsewhere;
            // Links named store/... can be made only once their parent folder exists.
            fs::create_directories(folder.path() + "/store");
            std::vector<std::string> outside;
            for (const std::string& name : writer.plantedNames) {
                // Targets are numbered in the order of plantedNames, so one index finds both the
                // target and the name it belongs to in the checks below.
                const std::string target = elsewhere.path() + "/" + std::to_string(outside.size()) + ".precious";
                if (!dangling) {
                    std::ofstream(target) << "the player's own file\n";
                    // Set explicitly so that the umask has no say; the mode check below then
                    // notices a writer that changes permissions through the link.
                    fs::permissions(target, fs::perms(0644));
                }
                // A symbolic link needs no existing target, so the same call also makes the
                // dangling kind.
                fs::create_symlink(target, folder.path() + "/" + name);
                outside.push_back(target);
            }
            writer.write(folder.path());
            for (size_t i = 0; i < outside.size(); ++i) {
                SCOPED_TRACE(writer.plantedNames[i]);
                if (dangling) {
                    // Opening a dangling link with permission to create would make the target, so
                    // its absence shows that the link was not followed.
                    EXPECT_FALSE(fs::exists(outside[i])) << "a file was made outside the game's folder";
                    continue;
                }
                EXPECT_EQ(textOf(outside[i]), "the player's own file\n");
                struct stat st {};
                ASSERT_EQ(::stat(outside[i].c_str(), &st), 0);
                // The mask drops the file type bits and leaves only the permissions.
                EXPECT_EQ(st.st_mode & 0777, 0644u);
            }
        }
    }
}

TEST(PlantedLinkTest, TheSessionReplacesALinkAndReadsBack) {
    platform_test::TempFolder folder;
    OutsideFolder elsewhere;
    const std::string path = folder.path() + "/" + platform::GameSettings::kSessionFileName;
    std::ofstream(elsewhere.path() + "/other") << "other";
    fs::create_symlink(elsewhere.path() + "/other", path);
    platform::GameSettings::getInstance().load();
    ASSERT_TRUE(platform::GameSettings::getInstance().storeSession("s3ss10n"));
    EXPECT_FALSE(fs::is_symlink(path));
    // The session file must be readable and writable by its owner alone, mode 0600; the mask
    // leaves out the special bits.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(textOf(elsewhere.path() + "/other"), "other");
}

// A session an older build left in the user defaults stays there until the new file is really kept: a folder
// where session.key cannot be made must not sign the player out.
TEST(PlantedLinkTest, AnOldSessionLeavesTheDefaultsOnlyOnceKept) {
    platform_test::TempFolder folder;
    // Fetched after the folder is made, since TempFolder drops the singletons and starts them
    // afresh.
    auto* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(platform::GameSettings::kOldSessionDefaultKey, "0ld5e55");
    ASSERT_TRUE(defaults->flush());
    // A folder in the way of the file: it can be neither written nor renamed over.
    fs::create_directories(folder.path() + "/" + platform::GameSettings::kSessionFileName + "/in-the-way");
    platform::GameSettings& settings = platform::GameSettings::getInstance();
    settings.load();
    EXPECT_EQ(settings.session(), "0ld5e55") << "still signed in for this run";
    EXPECT_EQ(defaults->getStringForKey(platform::GameSettings::kOldSessionDefaultKey, ""), "0ld5e55");

    fs::remove_all(folder.path() + "/" + platform::GameSettings::kSessionFileName);
    // No load() comes between, so it is this call to session() that tries the move again. It
    // returns the same value, and the next checks show that the old key is cleared and the new
    // file exists.
    EXPECT_EQ(settings.session(), "0ld5e55");
    EXPECT_EQ(defaults->getStringForKey(platform::GameSettings::kOldSessionDefaultKey, ""), "");
    EXPECT_TRUE(fs::is_regular_file(folder.path() + "/" + platform::GameSettings::kSessionFileName));
}

}  // namespace
