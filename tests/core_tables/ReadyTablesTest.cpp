// The data archive's ready form: what the build seals once beside the archive and a load reads in its place, only
// for the archive it was made from and only when it opens whole under the archive password; anything else sends
// the load back to the archive itself.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/CsvReader.h"
#include "core/ReadyTables.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"
#include "support/CapturedLog.h"

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

const std::string kPassword = "a password of thirty-two chars!!";
const std::vector<uint8_t> kArchive = {'P', 'K', 3, 4, 'a', 'r', 'c', 'h', 'i', 'v', 'e'};
const Members kMembers = {{"rows.csv", "id#name\n1#Mushroom\n"}, {"empty.csv", ""}, {"notes/more.csv", "7#Basil"}};

std::vector<uint8_t> madeForm() {
    std::string error;
    std::vector<uint8_t> form = ready_tables::make(kArchive, kMembers, kPassword, error);
    EXPECT_FALSE(form.empty()) << error;
    return form;
}

struct Refusal {
    const char* name;
    std::function<void(std::vector<uint8_t>& form, std::vector<uint8_t>& archive, std::string& password)> change;
    const char* why;
};

TEST(ReadyForm, OpensWhatWasSealedAndRefusesEveryOtherForm) {
    const std::vector<uint8_t> form = madeForm();
    std::map<std::string, std::string> opened;
    std::string why;
    ASSERT_TRUE(ready_tables::open(form, kArchive, kPassword, opened, why)) << why;
    EXPECT_EQ(opened, (std::map<std::string, std::string>(kMembers.begin(), kMembers.end())));
    // Sealed with fresh salt and nonce each time: two forms of the same tables differ.
    EXPECT_NE(madeForm(), form);

    const Refusal refusals[] = {
        {"another archive", [](auto&, auto& archive, auto&) { archive.back() ^= 1; }, "made from another data archive"},
        {"a longer archive", [](auto&, auto& archive, auto&) { archive.push_back(0); },
         "made from another data archive"},
        {"another password", [](auto&, auto&, auto& password) { password.back() = '?'; },
         "damaged or sealed under another password"},
        {"a byte of the salt", [](auto& f, auto&, auto&) { f[16] ^= 1; }, "damaged or sealed under another password"},
        {"a byte of the body", [](auto& f, auto&, auto&) { f[64] ^= 0x80; },
         "damaged or sealed under another password"},
        {"a byte of the tag", [](auto& f, auto&, auto&) { f.back() ^= 1; }, "damaged or sealed under another password"},
        {"cut short by a byte", [](auto& f, auto&, auto&) { f.pop_back(); }, "cut short"},
        {"a byte too many", [](auto& f, auto&, auto&) { f.push_back(0); }, "cut short"},
        {"cut in the header", [](auto& f, auto&, auto&) { f.resize(30); }, "cut short"},
        {"another format version", [](auto& f, auto&, auto&) { f[8] = 2; }, "of another format version"},
        {"no ready form at all",
         [](auto& f, auto&, auto&) {
             f = {'P', 'K', 3, 4};
         },
         "not a ready form"},
        {"empty", [](auto& f, auto&, auto&) { f.clear(); }, "not a ready form"},
        // A hostile header asking for billions of key rounds is refused before any is run.
        {"endless key rounds", [](auto& f, auto&, auto&) { f[12] = f[13] = f[14] = f[15] = 0xff; }, "damaged"},
        {"a body said to be huge", [](auto& f, auto&, auto&) { f[59] = 0x7f; }, "damaged"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        std::vector<uint8_t> changed = form, archive = kArchive;
        std::string password = kPassword;
        refusal.change(changed, archive, password);
        opened = {{"left", "over"}};
        EXPECT_FALSE(ready_tables::open(changed, archive, password, opened, why));
        EXPECT_EQ(why, refusal.why);
        EXPECT_TRUE(opened.empty());
    }
}

TEST(ReadyForm, LiesBesideItsArchive) {
    EXPECT_EQ(ready_tables::pathBeside("Dialog/dialogs.bin"), "Dialog/dialogs.ready");
    EXPECT_EQ(ready_tables::pathBeside("/data/v1.2/dialogs"), "/data/v1.2/dialogs.ready");
    EXPECT_EQ(ready_tables::pathBeside("/data/.bin"), "/data/.bin.ready");
}

// A resource folder of its own holding an AES archive whose members say "from the archive", with or without a
// ready form beside it (each archive is sealed with fresh salts, so no two share the tables a process keeps).
class ReadyFormBesideArchive : public ::testing::Test {
public:  // the cases below arrange the folder through a reference to the fixture
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("fornalia-ready-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Dialog");
        const char* previous = std::getenv("FORNALIA_RESOURCES");
        hadResources_ = previous != nullptr;
        savedResources_ = previous ? previous : "";
        ::setenv("FORNALIA_RESOURCES", root_.c_str(), 1);
        engine::FileUtils::destroyInstance();
        password_ = platform::GameSettings::getInstance().archivePassword();
    }
    void TearDown() override {
        if (hadResources_) ::setenv("FORNALIA_RESOURCES", savedResources_.c_str(), 1);
        else ::unsetenv("FORNALIA_RESOURCES");
        engine::FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path archivePath() const { return root_ / "Dialog" / "dialogs.bin"; }

    // A fresh archive; its bytes.
    std::vector<uint8_t> writeArchive() {
        static const char* const rows = "id#name\n1#from the archive\n";
        static const char* const more = "id#name\n2#only in the archive\n";
        int error = 0;
        zip_t* zip = zip_open(archivePath().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(zip, nullptr);
        for (const auto& [name, text] : {std::pair{"rows.csv", rows}, std::pair{"more.csv", more}}) {
            const zip_int64_t index = zip_file_add(zip, name, zip_source_buffer(zip, text, std::strlen(text), 0), 0);
            EXPECT_GE(index, 0);
            zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, password_.c_str());
        }
        EXPECT_EQ(zip_close(zip), 0);
        std::ifstream in(archivePath(), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A ready form of `archive` whose rows.csv says "from the ready form", so a test sees which was read.
    void writeReadyForm(const std::vector<uint8_t>& archive, const std::string& password,
                        const std::function<void(std::vector<uint8_t>&)>& change = nullptr) {
        std::string error;
        std::vector<uint8_t> form =
            ready_tables::make(archive, {{"rows.csv", "id#name\n1#from the ready form\n"}}, password, error);
        ASSERT_FALSE(form.empty()) << error;
        if (change) change(form);
        std::ofstream(ready_tables::pathBeside(archivePath().string()), std::ios::binary)
            .write(reinterpret_cast<const char*>(form.data()), std::streamsize(form.size()));
    }

    static std::string firstName() { return csvCell(loadGameTable("rows.csv", true).at(0), 1); }

    std::filesystem::path root_;
    bool hadResources_ = false;
    std::string savedResources_, password_;
};

TEST_F(ReadyFormBesideArchive, ServesTheLoadWhenItBelongsToTheArchive) {
    writeReadyForm(writeArchive(), password_);
    {
        DataArchiveSession session;
        session.readAhead({"rows.csv", "more.csv"});
        EXPECT_EQ(firstName(), "from the ready form");
        // A member the ready form lacks still comes out of the archive.
        EXPECT_EQ(csvCell(loadGameTable("more.csv", true).at(0), 1), "only in the archive");
    }
    // The background take-out of the loading screen reads it too.
    writeReadyForm(writeArchive(), password_);
    DataArchiveSession::takeOutAllInBackground();
    DataArchiveSession::finishBackgroundTakeOut();
    EXPECT_EQ(firstName(), "from the ready form");
}

TEST_F(ReadyFormBesideArchive, TheArchiveIsReadWhenTheReadyFormIsNotItsOwn) {
    struct Case {
        const char* name;
        std::function<void(ReadyFormBesideArchive&)> arrange;
        const char* logged;  // "" when the load says nothing
    };
    const Case cases[] = {
        {"no ready form", [](ReadyFormBesideArchive& t) { t.writeArchive(); }, ""},
        {"the ready form of the archive before",
         [](ReadyFormBesideArchive& t) {
             t.writeReadyForm(t.writeArchive(), t.password_);
             t.writeArchive();
         },
         "The ready form of the data tables is made from another data archive; reading the data archive"},
        {"a damaged ready form",
         [](ReadyFormBesideArchive& t) {
             t.writeReadyForm(t.writeArchive(), t.password_, [](std::vector<uint8_t>& f) { f[f.size() - 20] ^= 1; });
         },
         "The ready form of the data tables is damaged or sealed under another password; reading the data archive"},
        {"a ready form under another password",
         [](ReadyFormBesideArchive& t) { t.writeReadyForm(t.writeArchive(), std::string(32, 'x')); },
         "The ready form of the data tables is damaged or sealed under another password; reading the data archive"},
        {"a folder in its place",
         [](ReadyFormBesideArchive& t) {
             t.writeArchive();
             std::filesystem::create_directories(ready_tables::pathBeside(t.archivePath().string()));
         },
         "The ready form of the data tables is not readable; reading the data archive"},
    };
    std::set<std::string> said;  // each reason is logged once per process
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove_all(ready_tables::pathBeside(archivePath().string()), ignored);
        c.arrange(*this);
        test_support::CapturedLog log;
        log.start();
        EXPECT_EQ(firstName(), "from the archive");
        log.stop();
        if (*c.logged) EXPECT_EQ(log.count(c.logged), said.insert(c.logged).second ? 1u : 0u);
        else EXPECT_EQ(log.count("ready form"), 0u);
    }
}

}  // namespace
