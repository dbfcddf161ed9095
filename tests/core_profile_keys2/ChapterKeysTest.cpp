// Story progress, account extras, Easter, chapter 5 and the news already shown.
#include "ProfileKeysFixture.h"
#include "core/DataBuffer.h"

namespace {

using P = PlayerProfile;
using ChapterKeys = ProfileKeysFixture;

// Each row goes through checkKeyCases, which writes once inside a provisional session, discards
// that session, then writes again outside it. The closing true marks the rows whose key must be in
// the main storage after the discard; a row without it must leave no key there. Rows with a null
// getter check only the stored text, so their default and read-back strings are never compared.
// All rows share one profile, so a value written by an earlier row is still there for the later
// ones.
TEST_F(ChapterKeys, KeyTable) {
    // The third column is what the getter answers while the key is absent, which need not be zero:
    // the egg count starts at 5 and the evidence step at -1. The fifth is the raw stored text, so
    // a bool shows as "1" there but as "true" from the getter, and a float carries six decimals,
    // 2.5f becoming "2.500000".
    checkKeyCases(
        *profile,
        {
            {"STORY_PROGRESS_Ch5", [](P& p) { return p.getStoryProgress("Ch5"); }, "",
             [](P& p) { p.setStoryProgress("Ch5", "act2_start"); }, "act2_start", "act2_start"},
            {"EVENT_STORY_COMPLETED_vday", [](P& p) { return text(p.isEventStoryCompleted("vday")); }, "false",
             [](P& p) { p.setEventStoryCompleted("vday", true); }, "1", "true"},
            {"username", nullptr, "", [](P& p) { p.setUsername("PizzaMia"); }, "PizzaMia", "", true},
            {"last_username_change", [](P& p) { return text(p.getLastUsernameChange()); }, "0",
             [](P& p) { p.setLastUsernameChange(1700000000u); }, "1700000000", "1700000000", true},
            {"social_notification", nullptr, "", [](P& p) { p.setSocialNotification(true); }, "1", "", true},
            {"rizevad_unlocked", [](P& p) { return text(p.isRizevadUnlocked()); }, "false",
             [](P& p) { p.setRizevadUnlocked(true, WriteMode::Active); }, "1", "true"},
            {"Weekly_popup_title_seen", [](P& p) { return text(p.getPopupTitleSeen("Weekly")); }, "0",
             [](P& p) { p.setPopupTitleSeen("Weekly", 2); }, "2", "2"},
            {"merch_popup_id", [](P& p) { return p.getMerchPopupId(); }, "none",
             [](P& p) { p.setMerchPopupId("mugs"); }, "mugs", "mugs"},
            {"merch_popup_last_seen", nullptr, "", [](P& p) { p.setMerchPopupLastSeen(99u); }, "99", ""},
            {"merch_popup_times_seen", [](P& p) { return text(p.getMerchPopupTimesSeen()); }, "0",
             [](P& p) { p.setMerchPopupTimesSeen(4); }, "4", "4"},
            {"iris_last_visit", nullptr, "", [](P& p) { p.setIrisLastVisit(21); }, "21", ""},
            {"average_loading_time", [](P& p) { return std::to_string(p.getAverageLoadingTime()); }, "-1.000000",
             [](P& p) { p.getActiveStorage()->setFloat("average_loading_time", 2.5f); }, "2.500000", "2.500000"},
            {"zen_mode_highest_score", [](P& p) { return text(p.getZenModeHighestScore()); }, "0",
             [](P& p) { p.setInt("zen_mode_highest_score", 88, false); }, "88", "88"},
            {"refuse_tutorial_done", [](P& p) { return text(p.isRefuseTutorialDone()); }, "false",
             [](P& p) { p.setBool("refuse_tutorial_done", true, false); }, "1", "true"},
            {"EASTER23_EGG_HUNT_AVAILABLE", [](P& p) { return text(p.isEaster23EggHuntAvailable()); }, "false",
             [](P& p) { p.setEaster23EggHuntAvailable(true); }, "1", "true"},
            {"easter_egg_hunt_claimable_eggs", [](P& p) { return text(p.getEasterEggHuntClaimableEggs()); }, "5",
             [](P& p) { p.setEasterEggHuntClaimableEggs(2); }, "2", "2"},
            {"easter_all_items_claimed", nullptr, "", [](P& p) { p.setEasterAllItemsClaimed(true); }, "1", ""},
            {"easter_oats_sent_rizevad_request", [](P& p) { return text(p.hasEasterOatsSentRizevadRequest()); },
             "false", [](P& p) { p.setEasterOatsSentRizevadRequest(true); }, "1", "true"},
            {"ch5_evidence_step_knife", [](P& p) { return text(p.getCh5EvidenceStep("knife")); }, "-1",
             [](P& p) { p.setCh5EvidenceStep(2, "knife"); }, "2", "2"},
            {"ch5_evidence_highlight_knife", [](P& p) { return text(p.isCh5EvidenceHighlight("knife")); }, "false",
             [](P& p) { p.setCh5EvidenceHighlight("knife", true); }, "1", "true"},
            {"ch5_call_character_step_flash", [](P& p) { return p.getCh5CallCharacterStep("flash"); }, "disabled",
             [](P& p) { p.setCh5CallCharacterStep("flash", "investigating"); }, "investigating", "investigating"},
            {"ch5_character_appointment", [](P& p) { return p.getCh5CharacterAppointment(); }, "",
             [](P& p) { p.setCh5CharacterAppointment("octavia"); }, "octavia", "octavia"},
            {"ch5_character_visited", [](P& p) { return text(p.getCh5CharacterVisited()); }, "0",
             [](P& p) { p.setCh5CharacterVisited(3, WriteMode::Active); }, "3", "3"},
            {"ch5_character_desc_octavia_1", [](P& p) { return text(p.isCh5CharacterDescUnlocked("octavia_1")); },
             "false", [](P& p) { p.setCh5CharacterDescUnlocked("octavia_1", true); }, "1", "true"},
            {"ch5_flash_facts_bear", [](P& p) { return text(p.getCh5FlashFacts("bear")); }, "0",
             [](P& p) { p.setCh5FlashFacts("bear", 3); }, "3", "3"},
            {"ch5_sealing_zuzuz_score", nullptr, "", [](P& p) { p.setCh5SealingZuzuzScore(87.5f); }, "87.500000", ""},
            {"ch5_fig_start_day", [](P& p) { return text(p.getCh5FigStartDay()); }, "0",
             [](P& p) { p.setCh5FigStartDay(140); }, "140", "140"},
            {"ch5_investigated_days", [](P& p) { return p.getCh5InvestigatedDays(); }, "",
             [](P& p) { p.setCh5InvestigatedDays("140,141"); }, "140,141", "140,141"},
            {"ch5_investigation_log_141", [](P& p) { return p.getCh5InvestigationLog(141); }, "",
             [](P& p) { p.setCh5InvestigationLog(141, "talk:bear,photo:knife"); }, "talk:bear,photo:knife",
             "talk:bear,photo:knife"},
            {"ch5_autobuddy_bundle_time", [](P& p) { return text(p.getCh5AutobuddyBundleTime()); }, "0",
             [](P& p) { p.setCh5AutobuddyBundleTime(555u); }, "555", "555"},
            {"ch5_evidence_free_hint_available", nullptr, "", [](P& p) { p.setCh5EvidenceFreeHintAvailable(true); },
             "1", ""},
            {"ch5_evidence_hints_unlocked", nullptr, "", [](P& p) { p.setCh5EvidenceHintsUnlocked(true); }, "1", ""},
            {"collection_app_unlocked", nullptr, "", [](P& p) { p.setCollectionAppUnlocked(true); }, "1", ""},
            {"collection_app_notif_buffer", [](P& p) { return p.getCollectionAppNotifBuffer(); }, "",
             [](P& p) { p.setCollectionAppNotifBuffer("item:3,evidence:knife"); }, "item:3,evidence:knife",
             "item:3,evidence:knife"},
        });
}

// KeyTable calls these two setters with WriteMode::Active and expects the discard to drop the
// value. Here the same setters get WriteMode::Persistent, and the value must outlive the discarded
// session, so the caller's mode alone decides which happens.
TEST_F(ChapterKeys, ChosenWritesOfTheChapterFiveVisitAndTheSocialApp) {
    profile->beginProvisionalSession();
    profile->setCh5CharacterVisited(-1, WriteMode::Persistent);
    profile->setRizevadUnlocked(true, WriteMode::Persistent);
    // Passing false discards the session. Both reads come after it, so they can't be answered from
    // the session's own copy.
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getCh5CharacterVisited(), -1) << "a negative state reads back as written";
    EXPECT_TRUE(profile->isRizevadUnlocked());
}

// With no name stored, the getter joins the title line and the account id, "Ovenist " and "48213",
// into "Ovenist 48213". A stored name replaces the whole result, not just one part of it.
TEST_F(ChapterKeys, UsernameDefaultsToTheTitleAndTheAccountWithoutStoringIt) {
    // The table registry starts empty in each test, so the other line tables get a header and no
    // rows. Only miscLines.csv carries a line, the title that the default name needs.
    for (const char* lines : {"popupLines.csv", "questAppLines.csv", "storyAppLines.csv"}) table(lines, "key#text\n");
    table("miscLines.csv", "key#text\ntitle_ovenist#Ovenist \n");
    CSVManager::getInstance()->loadLineTables();
    profile->setBrindlexId("48213");
    EXPECT_EQ(profile->getUsername(), "Ovenist 48213");
    // Reading the default must leave the key absent. If the getter stored it, the composed name
    // would stay fixed and look like one the player had chosen.
    EXPECT_FALSE(active().hasKey("username"));
    profile->setUsername("PizzaMia");
    EXPECT_EQ(profile->getUsername(), "PizzaMia");
}

// A step that counts as progress sets the hint delay to 4, whether it was 2 or 0 before. A delay
// of -1 stays as it is, and so does the delay when the step written is no progress.
TEST_F(ChapterKeys, ProgressInTheInvestigationBringsTheHintBack) {
    // Each case gives the delay before the write, the write itself and the delay expected after
    // it.
    struct Case {
        int32_t delay;
        std::function<void(P&)> write;
        int32_t expectedDelay;
    };
    // The first row moves the knife step from its unset -1 to 1, so the delay goes from 2 to 4.
    // Step 0 also differs from -1 but leaves the 2 alone. The empty call step does the same,
    // although the getter answers "disabled" for a step never set.
    const std::vector<Case> cases = {
        {2, [](P& p) { p.setCh5EvidenceStep(1, "knife"); }, 4},
        {-1, [](P& p) { p.setCh5EvidenceStep(1, "knife"); }, -1},  // hint switched off
        {2, [](P& p) { p.setCh5EvidenceStep(0, "knife"); }, 2},    // a first 0 is no progress
        {0, [](P& p) { p.setCh5CallCharacterStep("flash", "intro"); }, 4},
        {2, [](P& p) { p.setCh5CallCharacterStep("flash", ""); }, 2},  // same as never set
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The first two rows both write step 1 for the knife. Without the clear, the second would
        // be a repeated step and would keep its -1 for the wrong reason.
        active().clear();
        // The delay goes in after the clear, which would wipe it, and before the write, which may
        // change it.
        profile->setChapter5NHintDelay(cases[i].delay);
        cases[i].write(*profile);
        EXPECT_EQ(profile->getChapter5NHintDelay(), cases[i].expectedDelay);
    }
    // The same step again is no progress either.
    profile->setCh5EvidenceStep(3, "knife");
    // The first write of step 3 is progress and moves the delay itself, so the delay is set only
    // now. The value 1 differs from the 4 that progress gives, so a wrong reset by the repeated
    // write would show.
    profile->setChapter5NHintDelay(1);
    profile->setCh5EvidenceStep(3, "knife");
    EXPECT_EQ(profile->getChapter5NHintDelay(), 1);
}

// Used codes are kept in one string, and a lookup has to match a complete code between separators.
// A plain substring search would pass the positive checks here but fail the three negative ones
// below.
TEST_F(ChapterKeys, PromoCodesMatchWholeCodesOnly) {
    EXPECT_FALSE(profile->isPromoCodeUsed("PIZZA2024"));
    profile->addUsedPromoCode("PIZZA2024");
    profile->addUsedPromoCode("FREEBASIL");
    // Every code is followed by its own semicolon, the last one included, so adding a code is a
    // plain append.
    EXPECT_EQ(stored("used_promocodes"), "PIZZA2024;FREEBASIL;");
    EXPECT_TRUE(profile->isPromoCodeUsed("PIZZA2024"));
    EXPECT_TRUE(profile->isPromoCodeUsed("FREEBASIL"));
    // The three refused inputs all occur inside the stored text: a prefix of a code, a code
    // together with its separator, and the empty string, which a substring search finds anywhere.
    EXPECT_FALSE(profile->isPromoCodeUsed("PIZZA"));
    EXPECT_FALSE(profile->isPromoCodeUsed("PIZZA2024;"));
    EXPECT_FALSE(profile->isPromoCodeUsed(""));
    // Redeemed codes stay redeemed when the day is played again.
    profile->beginProvisionalSession();
    // The code is added inside a session that is then discarded, so it is found afterwards only if
    // the write also reached the persistent storage.
    profile->addUsedPromoCode("GARLIC");
    profile->endProvisionalSession(false);
    EXPECT_TRUE(profile->isPromoCodeUsed("GARLIC"));
}

// Ids are stored as a comma-separated list in the order they were first added. The second 7
// changes nothing: it is neither appended nor moved behind 12.
TEST_F(ChapterKeys, NewsIdsAreKeptOnce) {
    profile->addZuzuzNewsId(7);
    profile->addZuzuzNewsId(12);
    profile->addZuzuzNewsId(7);
    EXPECT_EQ(stored("zuzuz_news_ids"), "7,12");
    EXPECT_EQ(profile->getZuzuzNewsIds(), (std::vector<int32_t>{7, 12}));
    // The reader skips text that is no number, an empty field and a negative id, and goes on to
    // the fields after them, so 9 is still read.
    active().setString("zuzuz_news_ids", "7,x,,-3,9");
    EXPECT_EQ(profile->getZuzuzNewsIds(), (std::vector<int32_t>{7, 9}));
    profile->clearZuzuzNewsIds();
    EXPECT_TRUE(profile->getZuzuzNewsIds().empty());
    // The first id after a clear stands alone, with no leading comma and nothing left of the old
    // list.
    profile->addZuzuzNewsId(5);
    EXPECT_EQ(stored("zuzuz_news_ids"), "5");
}

// The buffer mixes a string, a zero byte and four bytes above 0x7f, so storage that stops at a
// zero or accepts only plain text would lose part of it.
TEST_F(ChapterKeys, SealingPizzaBytesRoundTrip) {
    // A pizza never stored reads as a null pointer, so callers must check the result before
    // reading from it.
    EXPECT_EQ(profile->getCh5SealingZuzuz(), nullptr);
    DataBuffer pizza;
    pizza.writeString("[tms, ch]");
    pizza.writeByte(0);
    pizza.writeUInt32(0xdeadbeef);
    profile->setCh5SealingZuzuz(pizza);
    std::unique_ptr<DataBuffer> back = profile->getCh5SealingZuzuz();
    // This has to be an ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(back, nullptr);
    // The reads follow the order of the writes, and the returned buffer is already at its start,
    // with no rewind needed.
    EXPECT_EQ(back->readString(), "[tms, ch]");
    EXPECT_EQ(back->readByte(), 0);
    EXPECT_EQ(back->readUInt32(), 0xdeadbeefu);
}

}  // namespace
