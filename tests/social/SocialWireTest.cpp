// The social records on the wire: a player list at protocol 30 and 31, the relationship byte, a list cut
// short and a count that claims more players than the bytes hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DataBuffer.h"
#include "game/net/SocialWire.h"

namespace {

// The bytes of a player record at `version`.
void writePlayer(DataBuffer& out, uint32_t id, const std::string& name, uint8_t version, uint8_t relationship) {
    out.writeUInt32(id);
    out.writeString(name);
    if (version > 30) out.writeString("0,0,0,1000,1000,2000,3000,4000,5000,6000");
    else out.writeByte(0xEE);
    out.writeByte(4);  // chapter
    out.writeUInt16(120);
    out.writeUInt32(12);
    out.writeUInt32(345);
    out.writeUInt32(1686830000);
    out.writeString("7;8");
    out.writeString("f1;w2;");
    out.writeString("g3;");
    out.writeByte(relationship);
}

// A list as the server sends it: the count, the more-pages flag, the next page, then the records.
std::vector<uint8_t> listBytes(uint32_t count, uint8_t version, const std::function<void(DataBuffer&)>& records) {
    DataBuffer out;
    out.writeUInt32(count);
    out.writeByte(1);
    out.writeUInt32(3);
    records(out);
    return std::vector<uint8_t>(out.data, out.data + out.length);
}

SocialPlayerPage readList(const std::vector<uint8_t>& bytes, uint8_t version) {
    DataBuffer in(bytes.data(), static_cast<unsigned>(bytes.size()));
    return readSocialPlayerList(in, version);
}

TEST(SocialWireTest, PlayerListsAtBothVersions) {
    for (uint8_t version : {uint8_t(30), uint8_t(31)}) {
        SCOPED_TRACE(int(version));
        const SocialPlayerPage page = readList(listBytes(2, version,
                                                         [version](DataBuffer& out) {
                                                             writePlayer(out, 11, "Ada", version, 2);
                                                             writePlayer(out, 12, "Bo", version, 0);
                                                         }),
                                               version);
        ASSERT_EQ(page.players.size(), 2u);
        EXPECT_TRUE(page.morePages);
        EXPECT_EQ(page.nextPage, 3u);
        const SocialPlayerInfo& ada = page.players[0];
        EXPECT_EQ(ada.playerId, 11u);
        EXPECT_EQ(ada.avatarString.empty(), version == 30);
        EXPECT_EQ(ada.chapter, 4);
        EXPECT_EQ(ada.day, 120);
        EXPECT_EQ(ada.friendCount, 12u);
        EXPECT_EQ(ada.stars, 345u);
        EXPECT_EQ(ada.lastActiveTime, 1686830000u);
        EXPECT_EQ(ada.exteriorDecorIds, "7;8");
        EXPECT_EQ(ada.shopLayout, "f1;w2;");
        EXPECT_EQ(ada.gardenLayout, "g3;");
        EXPECT_EQ(ada.relationship, SocialPlayerInfo::kFriend);
        EXPECT_FALSE(ada.isLocalNPC);
        EXPECT_EQ(page.players[1].relationship, SocialPlayerInfo::kNone);
    }
}

TEST(SocialWireTest, ShortAndOverclaimedListsKeepWhatTheBytesHold) {
    std::vector<uint8_t> whole = listBytes(1000000, 31, [](DataBuffer& out) {
        writePlayer(out, 21, "Cy", 31, 2);
        writePlayer(out, 22, "Di", 31, 1);
    });
    // A count far beyond the bytes: the two players, no made-up third.
    const SocialPlayerPage overclaimed = readList(whole, 31);
    ASSERT_EQ(overclaimed.players.size(), 2u);
    EXPECT_EQ(overclaimed.players[1].username, "Di");
    EXPECT_EQ(overclaimed.players[1].relationship, SocialPlayerInfo::kInvited);

    // Cut inside the second player's shop text: the first whole, the second with the fields that arrived whole.
    whole.resize(whole.size() - 8);
    const SocialPlayerPage cut = readList(whole, 31);
    ASSERT_EQ(cut.players.size(), 2u);
    EXPECT_EQ(cut.players[0].gardenLayout, "g3;");
    EXPECT_EQ(cut.players[1].username, "Di");
    EXPECT_EQ(cut.players[1].lastActiveTime, 1686830000u);
    EXPECT_EQ(cut.players[1].exteriorDecorIds, "7;8");
    EXPECT_EQ(cut.players[1].shopLayout, "");
    EXPECT_EQ(cut.players[1].gardenLayout, "");
    EXPECT_EQ(cut.players[1].relationship, 0);  // a missing byte reads as 0, never the unset -1

    // Nothing after the header at all.
    EXPECT_TRUE(readList(listBytes(5, 31, [](DataBuffer&) {}), 31).players.empty());
}

TEST(SocialWireTest, WrittenListsReadBackAndCopiesStandApart) {
    SocialPlayerPage page;
    page.morePages = false;
    page.nextPage = 9;
    SocialPlayerInfo eve;
    eve.playerId = 5;
    eve.username = "Eve";
    eve.avatarString = "premium:oats";
    eve.relationship = SocialPlayerInfo::kBlocked;
    page.players.push_back(eve);
    DataBuffer out;
    writeSocialPlayerList(page, out);
    const std::vector<uint8_t> bytes(out.data, out.data + out.length);
    SocialPlayerPage back = readList(bytes, 31);
    ASSERT_EQ(back.players.size(), 1u);
    EXPECT_FALSE(back.morePages);
    EXPECT_EQ(back.nextPage, 9u);
    EXPECT_EQ(back.players[0].avatarString, "premium:oats");
    EXPECT_EQ(back.players[0].relationship, SocialPlayerInfo::kBlocked);

    SocialPlayerInfo copy = back.players[0];
    copy.relationship = SocialPlayerInfo::kInvited;
    EXPECT_EQ(back.players[0].relationship, SocialPlayerInfo::kBlocked);
    EXPECT_EQ(SocialPlayerInfo().chapter, 1);
    EXPECT_EQ(SocialPlayerInfo().day, 1);
}

}  // namespace
