// The sound bake on a small set of recipes in a scratch folder: the same recipes give the same bytes, an
// unchanged recipe is not rendered again, a changed one is, and a recipe the tool cannot read fails the bake.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundTestSupport.h"

namespace {

namespace fs = std::filesystem;

const char* const kClick = "effect\nlayer wave=sine f=900:1400 d=0.06 a=0.001 amp=0.8\n";
// One recipe, three files: the pattern and the range 1 to 3 give Chatter 01, 02 and 03.
const char* const kChatter = "babble\nvariants \"Chatter %02u\" 1 3\npitch 200\nrate 8\nformant 1.1\n";
// Ends with a newline so that a test can change the recipe by appending one more line.
const char* const kSting =
    "jingle\ntempo 140\nkey C major\nsection A C G\nmelody A c5:0.5 e5:0.5 g5:1 c6:2\nform A\nlead 56\n"
    "chords 48 style=pad vel=60\nbass 32\n";

// The status is what pclose returns, where 0 means the tool exited normally with code 0. It stays
// -1 when the command could not be started, so a bake that never ran is not taken for a successful
// one.
struct BakeRun {
    int status = -1;
    std::string output;
};

// Single quotes keep the shell from splitting paths at spaces. The text itself must not hold a
// single quote, which would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the bake tool through the shell and waits for it to end. Its error output is folded into
// the same pipe, so messages from either stream can be searched in the result. The stamp lies
// inside the output folder, which gives each output folder a stamp of its own.
BakeRun runBake(const std::string& recipes, const std::string& out) {
    const std::string command = "OMP_NUM_THREADS=1 " + quoted(FORNALIA_BAKE_SOUND) + " --recipes " + quoted(recipes) +
                                " --out " + quoted(out) + " --soundfont " + quoted(FORNALIA_SOUNDFONT) + " --stamp " +
                                quoted(out + "/stamp") + " --jobs 2 2>&1";
    BakeRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        run.status = ::pclose(pipe);
    }
    return run;
}

class BakeSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a scratch folder the path is empty and the recipes would go to /recipes at the
        // root; a fatal failure here also keeps the test body from running.
        ASSERT_FALSE(scratch_.path().empty());
        fs::create_directories(scratch_ / "recipes");
        sound_test::writeWhole(scratch_ / "recipes/click.snd", kClick);
        sound_test::writeWhole(scratch_ / "recipes/chatter.snd", kChatter);
        sound_test::writeWhole(scratch_ / "recipes/sting.snd", kSting);
    }
    std::string recipes() const { return scratch_ / "recipes"; }
    // GoogleTest builds a new fixture for each test, so each one starts with a fresh folder that
    // is deleted with the fixture.
    sound_test::ScratchFolder scratch_;
};

TEST_F(BakeSoundTest, TwoBakesOfTheSameRecipesGiveTheSameBytes) {
    const BakeRun first = runBake(recipes(), scratch_ / "one");
    // A second output folder makes this a full bake rather than a check of the first one's files.
    const BakeRun second = runBake(recipes(), scratch_ / "two");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    for (const char* file : {"click.ogg", "Chatter 01.ogg", "Chatter 02.ogg", "Chatter 03.ogg", "sting.ogg"}) {
        const std::string a = sound_test::readWhole(scratch_ / (std::string("one/") + file));
        // A missing file reads as an empty string, so without this check two missing files would
        // count as equal.
        ASSERT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, sound_test::readWhole(scratch_ / (std::string("two/") + file))) << file;
    }
    // The variants of one recipe are different voices.
    EXPECT_NE(sound_test::readWhole(scratch_ / "one/Chatter 01.ogg"),
              sound_test::readWhole(scratch_ / "one/Chatter 02.ogg"));
}

TEST_F(BakeSoundTest, OnlyWhatChangedIsRenderedAgain) {
    const std::string out = scratch_ / "out";
    ASSERT_EQ(runBake(recipes(), out).status, 0);
    const auto clickTime = fs::last_write_time(out + "/click.ogg");

    const BakeRun unchanged = runBake(recipes(), out);
    ASSERT_EQ(unchanged.status, 0) << unchanged.output;
    // The five sounds are one click, three chatters and one sting.
    EXPECT_NE(unchanged.output.find("rendered 0 of 5"), std::string::npos) << unchanged.output;
    EXPECT_EQ(fs::last_write_time(out + "/click.ogg"), clickTime);

    // Only the sting's text changes, and it makes a single file, hence 1 of 5 below.
    sound_test::writeWhole(scratch_ / "recipes/sting.snd", std::string(kSting) + "drums style=pop\n");
    const BakeRun changed = runBake(recipes(), out);
    ASSERT_EQ(changed.status, 0) << changed.output;
    EXPECT_NE(changed.output.find("rendered 1 of 5"), std::string::npos) << changed.output;

    // A recipe taken away takes its sound with it.
    fs::remove(scratch_ / "recipes/click.snd");
    // The folder is baked again without the click recipe; the bake has to succeed and also clear
    // away the file left from earlier runs.
    ASSERT_EQ(runBake(recipes(), out).status, 0);
    EXPECT_FALSE(fs::exists(out + "/click.ogg"));
}

TEST_F(BakeSoundTest, ARecipeThatMakesNoSenseFailsTheBakeNamingIt) {
    struct Case {
        const char* what;
        const char* recipe;
        const char* message;
    };
    // Each recipe breaks one rule, and the third field is a piece of the message expected for it.
    // In the third case, for example, the form asks for A and B while only section A is defined.
    const Case cases[] = {
        {"unknown kind", "whistle\n", "unknown kind"},
        {"unknown chord", "jingle\nsection A C Hm\nform A\nlead 0\n", "unknown chord"},
        {"form without its section", "jingle\nsection A C\nform A B\nlead 0\n", "unknown section"},
        {"a theme too short to loop", "music\ntempo 120\nsection A C G\nform A\nlead 0 seed=1\n", "lasts"},
        {"silence", "effect\nlayer wave=sine f=440 d=0.2 amp=0\n", "silent"},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, so every run sees the three good recipes and
        // exactly one bad one. The message check below then ties the failure to the rule that was
        // broken.
        sound_test::writeWhole(scratch_ / "recipes/broken.snd", c.recipe);
        const BakeRun run = runBake(recipes(), scratch_ / "broken-out");
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find("broken"), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    }
}

}  // namespace
