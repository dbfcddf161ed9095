// The avatar string: which texts are portraits, how a list of numbers reads against the shipped tables and
// writes back, and that a stranger's string can never reach past the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/AvatarString.h"
#include "social/SocialFixture.h"

namespace social_test {
namespace {

// Sends avatar texts through AvatarString::parse and write and compares the text that comes out,
// so one expected string shows both how the numbers were understood and how the parts are listed
// again. The last test hands parse its own small AvatarTables, while the others use the
// one-argument form. Beside the round trips, parsePremiumName, readNumbers and the slots held by a
// parsed result are checked directly.
class AvatarStringTest : public SocialRulesTest {};

TEST_F(AvatarStringTest, OnlyTheLowerCaseWordWithANameIsAPortrait) {
    struct Case {
        const char* text;
        const char* portrait;
    };
    // The name is what follows the first colon, so a second colon stays part of it. An empty
    // result stands for "no portrait", which is why a prefix with nothing behind it counts the
    // same as plain text.
    const Case cases[] = {{"premium:chef_marlo", "chef_marlo"},
                          {"premium:a:b", "a:b"},
                          {":x", ""},
                          {"Premium:x", ""},
                          {"premium:", ""},
                          {"premium", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AvatarString::parsePremiumName(c.text), c.portrait);
    }
    // The forms that are no portrait read as the default look.
    EXPECT_EQ(AvatarString::write(AvatarString::parse("Premium:x")), "0,0,0,1000,1000,2000,3000,4000,5000,6000");
}

TEST_F(AvatarStringTest, ReadingAndWritingBackAgainstTheShippedTables) {
    struct Case {
        const char* name;
        std::string text;
        const char* written;
    };
    // The fourth number keeps its place and the ids after it go by slot. In the slot-order case
    // 1002 stays fourth, 1010 and 1001 share a slot so the later 1001 remains, and 7000 moves from
    // fifth place to the end.
    const Case cases[] = {
        {"four numbers are the default look", "1,2,3,4", "0,0,0,1000,1000,2000,3000,4000,5000,6000"},
        {"an unknown eye id falls back to its group's base", "1,1,2,1001,1001,2345,3000,4000,5000,6012",
         "1,1,2,1001,1001,2000,3000,4000,5000,6012"},
        {"an unknown wear id is dropped", "0,0,0,1000,1000,2000,3000,4000,5000,6000,7345",
         "0,0,0,1000,1000,2000,3000,4000,5000,6000"},
        {"the last id of a slot wins and slots come in order", "2,1,3,1002,7000,6012,1010,2001,1001,3001",
         "2,1,3,1002,1001,2001,3001,6012,7000"},
        {"positions and a skin tone outside the tables take the first entry",
         "99,-5,77,1003,1000,2000,3000,4000,5000,6000", "0,0,0,1003,1000,2000,3000,4000,5000,6000"},
        {"unreadable and oversized numbers read as 0", "x,,99999999999999,1001,1000,2000,3000,4000,5000,6000",
         "0,0,0,1001,1000,2000,3000,4000,5000,6000"},
        {"an overlong text is the default look", std::string(AvatarString::kMaxLength + 1, '1'),
         "0,0,0,1000,1000,2000,3000,4000,5000,6000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AvatarString::write(AvatarString::parse(c.text)), c.written);
    }
}

TEST_F(AvatarStringTest, AStrangersLongListStopsAtTheMostNumbersRead) {
    // The loop measures with readNumbers itself, so the list is filled exactly to the cap whatever
    // value kMaxNumbers has.
    std::string text = "0,0,0,1000";
    while (AvatarString::readNumbers(text).size() < AvatarString::kMaxNumbers) text += ",6021";
    text += ",7000";  // one number past the most read: no hat
    EXPECT_EQ(AvatarString::readNumbers(text).size(), AvatarString::kMaxNumbers);
    // The same 7000 is kept in a shorter list, so its absence here comes from the cap and not from
    // the id.
    EXPECT_EQ(AvatarString::parse(text).count(AvatarComponentInfo::HeadWearSlot), 0u);
}

TEST_F(AvatarStringTest, TablesWithoutAGroupBaseOrHeadsDropThosePlaces) {
    AvatarTables tables;
    AvatarComponentInfo hair;
    hair.id = 1000;
    hair.slot = AvatarComponentInfo::HairSlot;
    tables.components[1000] = hair;
    // With hair 1000 as the one known component, 2345 has no base 2000 to fall back to and its
    // slot stays empty instead of holding an id the tables lack.
    const AvatarComponents parts = AvatarString::parse("3,3,3,1000,1000,2345,3000,4000,5000,6000", tables);
    EXPECT_EQ(parts.count(AvatarComponentInfo::HeadSlot), 0u);
    EXPECT_EQ(parts.count(AvatarComponentInfo::EyesSlot), 0u);
    EXPECT_EQ(AvatarString::write(parts), "0,0,3,1000,1000");
}

}  // namespace
}  // namespace social_test
