/*
 * Builds compiled gettext catalogues, in memory or with msgfmt, and checks what I18N::MO makes of
 * them. An image goes through buildMo and parseImage, or from a file through compilePo and
 * loadFile, and the test then asks isLoaded, getEntries and lookup. An MO accepts one catalogue:
 * once loaded it ignores further input, while a rejected one stays empty and can be tried again. A
 * lookup that finds nothing gives back the source text, so a failed catalogue shows up as English.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TextsFixture.h"
#include "core/I18nMO.h"

using I18N::MO;
using texts_test::buildMo;
using texts_test::MoMessage;

namespace {

// Five messages in the order context, source, plural, translations. The one with an empty source
// becomes the header, so four entries remain. "Cheese" appears with and without a context to show
// that the two are kept apart.
const std::vector<MoMessage> kSample = {
    {"", "", "", {"Content-Type: text/plain; charset=UTF-8\n"}},
    {"Name for a singlular topping", "Cheese", "", {"Fromage"}},
    {"", "Cheese", "", {"Fromage (sans contexte)"}},
    {"", "a", "b", {"x", "y"}},
    {"", "empty", "", {""}},
};

// The plural rule picks form 0 for any number and one form is declared; these tests look at
// parsing, not at choosing a plural.
MO parseImage(const std::vector<uint8_t>& bytes) {
    return MO(
        bytes.data(), bytes.size(), [](int) { return 0; }, 1);
}

}  // namespace

// Both byte orders read to the same entries; contexts, plurals, forms and the header come out as written.
TEST(GettextCatalog, ReadsBothByteOrdersAlike) {
    const auto little = buildMo(kSample, false), big = buildMo(kSample, true);
    // The file's magic number is 0x950412DE, so its first byte is DE in little-endian order and 95
    // in big-endian order. This makes sure that buildMo really produced two different images.
    ASSERT_EQ(little[0], 0xDE);
    ASSERT_EQ(big[0], 0x95);
    for (const auto* bytes : {&little, &big}) {
        const MO mo = parseImage(*bytes);
        ASSERT_TRUE(mo.isLoaded());
        EXPECT_EQ(mo.getHeader(), "Content-Type: text/plain; charset=UTF-8\n");
        EXPECT_EQ(mo.getEntries().size(), 4u);
        EXPECT_EQ(mo.lookup("Cheese", "Name for a singlular topping"), "Fromage");
        EXPECT_EQ(mo.lookup("Cheese", ""), "Fromage (sans contexte)");
        // An unknown context doesn't fall back to the entry without a context; the source text
        // comes back instead.
        EXPECT_EQ(mo.lookup("Cheese", "another comment"), "Cheese");
        // For a message with several forms, lookup gives the first.
        EXPECT_EQ(mo.lookup("a", ""), "x");
        EXPECT_EQ(mo.lookup("empty", ""), "");  // an empty translation is shown as it is
        EXPECT_EQ(mo.lookup("never written", ""), "never written");

        // The key is the singular alone; the plural "b" is not part of it.
        const I18N::TranslateEntry& plural = mo.getEntries().at("a");
        EXPECT_EQ(plural.getSingular(), "a");
        EXPECT_EQ(plural.getPlural(), "b");
        EXPECT_FALSE(plural.hasPlural());
        EXPECT_EQ(plural.getTranslations(), (std::vector<std::string>{"x", "y"}));
        // makeEntryKey joins context and source into the key, which lets both "Cheese" entries
        // live in the same map.
        EXPECT_EQ(mo.getEntries().at(I18N::makeEntryKey("Cheese", "Name for a singlular topping")).getContext(),
                  "Name for a singlular topping");
    }
}

// Source and translation texts at the edges of the splitting rules.
TEST(GettextCatalog, SplitsSourceAndTranslationTexts) {
    // Texts with a NUL inside are built with an explicit length, since a plain literal would be
    // cut off at the NUL.
    const std::vector<MoMessage> messages = {
        {"", std::string("a\0", 2), "", {"trailing"}, true},  // NUL as the last counted byte: no plural
        {"", "t", "", {std::string("x\0", 2)}},               // trailing NUL inside the length: one form
        {"", "", "", {"first header"}},
        {"", "", "", {"second empty source"}},  // once the header is set, an empty source is an ordinary entry
        {"", "dup", "", {"old"}},
        {"", "dup", "", {"new"}},  // the later one wins
    };
    const MO mo = parseImage(buildMo(messages, false));
    ASSERT_TRUE(mo.isLoaded());
    EXPECT_EQ(mo.getEntries().at("a").getPlural(), "");
    EXPECT_EQ(mo.getEntries().at("t").getTranslations(), std::vector<std::string>{"x"});
    EXPECT_EQ(mo.getHeader(), "first header");
    EXPECT_EQ(mo.lookup("", ""), "second empty source");
    EXPECT_EQ(mo.lookup("dup", ""), "new");
    // describe() leaves out the lines for context and plural when they are empty, as both are
    // here.
    EXPECT_EQ(mo.getEntries().at("dup").describe(), "[TranslateEntry]\n\t Singular:\t\t dup\n\t Translation:\t new");
    EXPECT_EQ(mo.getEntries().at("a").describe(), "[TranslateEntry]\n\t Singular:\t\t a\n\t Translation:\t trailing");
}

TEST(GettextCatalog, LoadsOnceAndRejectsWhatItCannotRead) {
    const auto good = buildMo(kSample, false);
    MO mo = parseImage(good);
    const auto other = buildMo({{"", "Cheese", "", {"Käse"}}}, false);
    // Had this second parse been accepted, the lookup below would give "Käse".
    mo.parse(other.data(), other.size());  // already loaded: unchanged
    EXPECT_EQ(mo.lookup("Cheese", ""), "Fromage (sans contexte)");

    // The same messages under file revision 1 are refused, although the rest of the image is well
    // formed.
    const MO revisionOne = parseImage(buildMo(kSample, false, 1));
    EXPECT_FALSE(revisionOne.isLoaded());
    EXPECT_EQ(revisionOne.lookup("Cheese", "Name for a singlular topping"), "Cheese");

    // Eight bytes with a wrong magic number, too short for the 28-byte header as well.
    MO rejectedThenGood = parseImage(std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0});
    EXPECT_FALSE(rejectedThenGood.isLoaded());
    rejectedThenGood.parse(good.data(), good.size());  // a rejected parse leaves the catalogue open for another
    EXPECT_TRUE(rejectedThenGood.isLoaded());

    // A catalogue without messages is valid: it counts as loaded, which sets it apart from a
    // rejected one that is empty too.
    const MO empty = parseImage(buildMo({}, true));
    EXPECT_TRUE(empty.isLoaded());
    EXPECT_TRUE(empty.getEntries().empty());
}

// A damaged catalogue is rejected whole (no entry survives) instead of being read outside its bytes.
TEST(GettextCatalog, RejectsDamagedCatalogues) {
    const auto good = buildMo(kSample, false);
    const uint32_t n = uint32_t(kSample.size());
    // The header is seven 32-bit words, 28 bytes. Each table has 8 bytes per message, the length
    // followed by the offset, so with 5 messages the translation table starts at 28 + 40 = 68.
    const uint32_t sourceTable = 28, translationTable = 28 + 8 * n;
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    // Header bytes 8, 12 and 16 hold the message count and the offsets of the source and
    // translation tables. The count 0x20000000 is chosen because times 8 it wraps to 0 in 32 bits
    // and would slip past a careless size check. The translation table offset of size - 4 lies
    // inside the file but leaves no room for one 8-byte record.
    const std::vector<Damage> damages = {
        {"header cut short", [](auto& b) { b.resize(20); }},
        {"strings cut short", [](auto& b) { b.erase(b.end() - 10, b.end()); }},
        {"message count past the tables", [](auto& b) { texts_test::putU32(b, 8, 0x20000000, false); }},
        {"source table offset past the end", [](auto& b) { texts_test::putU32(b, 12, 0xFFFFFFF0, false); }},
        {"translation table offset past the end",
         [](auto& b) { texts_test::putU32(b, 16, uint32_t(b.size()) - 4, false); }},
        {"a string offset past the end",
         [&](auto& b) { texts_test::putU32(b, sourceTable + 8 * 2 + 4, 0xFFFFFFFF, false); }},
        {"a string length past the end",
         [&](auto& b) { texts_test::putU32(b, translationTable + 8 * 3, 0x7FFFFFFF, false); }},
        {"offset plus length wraps around",
         [&](auto& b) {
             // Length 0x10 plus offset 0xFFFFFFF8 is 8 in 32-bit arithmetic, which looks like a
             // valid end position. The parser has to compare without letting the sum wrap.
             texts_test::putU32(b, translationTable + 8 * 1, 0x10, false);
             texts_test::putU32(b, translationTable + 8 * 1 + 4, 0xFFFFFFF8, false);
         }},
    };
    for (const auto& damage : damages) {
        // Each damage works on a fresh copy, so the cases don't add up.
        auto bytes = good;
        damage.apply(bytes);
        const MO mo = parseImage(bytes);
        EXPECT_FALSE(mo.isLoaded()) << damage.what;
        // Several damages hit a later message while earlier ones are still readable; those earlier
        // ones must not remain either.
        EXPECT_TRUE(mo.getEntries().empty()) << damage.what;
        EXPECT_EQ(mo.lookup("Cheese", "Name for a singlular topping"), "Cheese") << damage.what;
    }
}

// Catalogues as the gettext tools write them: contexts, plural entries, both byte orders, from a file.
class GettextFileTest : public texts_test::TextsTest {};

TEST_F(GettextFileTest, ReadsCataloguesWrittenByMsgfmt) {
    // The doubled backslashes put a literal \n escape into the PO text, which msgfmt turns into a
    // line end in the header.
    const std::string po =
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
        "msgctxt \"Name for a singlular topping\"\nmsgid \"Cheese\"\nmsgstr \"Fromage\"\n\n"
        "msgid \"Cheese\"\nmsgstr \"Fromage nu\"\n\n"
        "msgid \"%d1 pizza\"\nmsgid_plural \"%d1 pizzas\"\nmsgstr[0] \"%d1 pizza FR\"\nmsgstr[1] \"%d1 pizzas FR\"\n";
    for (const char* order : {"little", "big"}) {
        // The byte order is part of the file name, so the two runs don't share an output file.
        const std::string moPath = compilePo(std::string("fr-") + order, po, std::string("--endianness=") + order);
        ASSERT_FALSE(moPath.empty()) << "msgfmt failed";
        MO mo(
            moPath, [](int n) { return n != 1; }, 2);
        ASSERT_TRUE(mo.isLoaded()) << order;
        EXPECT_NE(mo.getHeader().find("nplurals=2"), std::string::npos);
        EXPECT_EQ(mo.lookup("Cheese", "Name for a singlular topping"), "Fromage");
        EXPECT_EQ(mo.lookup("Cheese", ""), "Fromage nu");
        EXPECT_EQ(mo.lookup("%d1 pizza", ""), "%d1 pizza FR");
        const auto& plural = mo.getEntries().at("%d1 pizza");
        EXPECT_EQ(plural.getPlural(), "%d1 pizzas");
        EXPECT_EQ(plural.getTranslations(), (std::vector<std::string>{"%d1 pizza FR", "%d1 pizzas FR"}));
        EXPECT_FALSE(mo.loadFile(moPath));  // already loaded
    }

    MO missing;
    EXPECT_FALSE(missing.loadFile(path("nowhere.mo")));
    EXPECT_FALSE(missing.loadFile(""));
    std::ofstream(path("empty.mo")).close();
    EXPECT_FALSE(missing.loadFile(path("empty.mo")));
    std::ofstream(path("junk.mo")) << "not a catalogue";
    // The result says whether the file could be read, not whether it held a catalogue, so a caller
    // has to ask isLoaded() as well.
    EXPECT_TRUE(missing.loadFile(path("junk.mo")));  // read and handed to the parser, which rejected it
    EXPECT_FALSE(missing.isLoaded());
}
