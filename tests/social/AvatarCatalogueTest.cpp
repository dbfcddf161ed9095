// What the avatar tables offer now: parts owned, free or released by their date, the colours of a kind, and
// whether a released part waits unseen (the title's social mark).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/AvatarCatalogue.h"
#include "game/social/AvatarString.h"
#include "social/SocialFixture.h"
#include "support/FakeConfigServer.h"

namespace social_test {
namespace {

class AvatarCatalogueTest : public SocialRulesTest {
protected:
    void SetUp() override {
        SocialRulesTest::SetUp();
        // Mid-June: the spiky cut came out on 1 June, the beanie comes at Christmas, the moustache's date is
        // not configured (long past).
        engine::ValueMap values;
        values["AVATAR_SPIKY_RELEASE"] = engine::Value("6/1");
        values["AVATAR_BEANIE_RELEASE"] = engine::Value("12/24");
        answerRemoteConfigWith(values);
    }
    static std::vector<int32_t> ids(const std::vector<AvatarComponentInfo>& parts) {
        std::vector<int32_t> found;
        for (const AvatarComponentInfo& part : parts) found.push_back(part.id);
        return found;
    }
};

TEST_F(AvatarCatalogueTest, PartsAreOwnedFreeOrReleased) {
    EXPECT_EQ(getPassedAvatarReleaseKeys(),
              (std::vector<std::string>{"AVATAR_SPIKY_RELEASE", "AVATAR_MOUSTACHE_RELEASE"}));
    // The beanie (7002) is restricted until its date, which the fake configuration does not give.
    EXPECT_EQ(ids(getAvailableAvatarComponents(AvatarComponentInfo::HeadWearSlot)),
              (std::vector<int32_t>{7000, 7001, 7003, 7004, 7005, 7006, 7007, 7008, 7009}));
    EXPECT_EQ(ids(getAvailableAvatarComponents(AvatarComponentInfo::HairSlot)),
              (std::vector<int32_t>{1000, 1001, 1010, 1020, 1030}));
    // A restricted head without a date is offered only once owned.
    EXPECT_EQ(ids(getAvailableAvatarComponents(AvatarComponentInfo::HeadSlot)), (std::vector<int32_t>{0, 1, 2}));
    profile()->unlockAvatarHead(3);
    profile()->unlockAvatarComponent(7002);
    EXPECT_EQ(ids(getAvailableAvatarComponents(AvatarComponentInfo::HeadSlot)), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(ids(getAvailableAvatarComponents(AvatarComponentInfo::HeadWearSlot)),
              (std::vector<int32_t>{7000, 7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009}));

    EXPECT_EQ(getAvatarColoursOfType(AvatarColor::SkinTone).size(), 6u);
    EXPECT_EQ(getAvatarColoursOfType(AvatarColor::HairColor).front().id, 1000);
    EXPECT_EQ(getRequiredAvatarTypes().count(AvatarString::kHairColorSlot), 1u);
    EXPECT_EQ(getRequiredAvatarTypes().count(AvatarComponentInfo::HeadWearSlot), 0u);
}

TEST_F(AvatarCatalogueTest, ReleasedPartsWaitUntilSeen) {
    EXPECT_TRUE(hasNewAvatarItems());
    profile()->setAvatarItemSeen(1030);
    EXPECT_TRUE(hasNewAvatarItems());  // the moustache is out too
    profile()->setAvatarItemSeen(11001);
    EXPECT_FALSE(hasNewAvatarItems());
}

}  // namespace
}  // namespace social_test
