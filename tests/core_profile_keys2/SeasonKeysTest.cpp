// Seasonal events, notifications, the recurring and three-day events, the pizza pass and bit strings.
#include "ProfileKeysFixture.h"
#include "core/DataBuffer.h"

namespace {

using P = PlayerProfile;
using SeasonKeys = ProfileKeysFixture;

// Index 0 comes first, so {false, true, true} becomes "011", the same form as the stored text.
std::string bitsText(const std::vector<bool>& bits) {
    std::string out;
    for (bool bit : bits) out += bit ? '1' : '0';
    return out;
}

// A row gives the key, a getter, its text before any write, a writer, the raw text then stored and
// the getter's text afterwards, so a flag is "1" in storage but "true" when read. A number passed
// to the getter is part of the key: task 2 reads "recurringevent_task_progress2". Used sessions
// start at 1 and the pass ad count at 3, not at 0.
TEST_F(SeasonKeys, KeyTable) {
    checkKeyCases(*profile,
                  {
                      {"halloween_key_time", [](P& p) { return text(p.getHalloweenKeyTime()); }, "0",
                       [](P& p) { p.setHalloweenKeyTime(1700000000u); }, "1700000000", "1700000000", true},
                      {"halloween_key_count", [](P& p) { return text(p.getHalloweenKeyCount()); }, "0",
                       [](P& p) { p.setHalloweenKeyCount(3); }, "3", "3", true},
                      {"summer23_visited_session", [](P& p) { return text(p.getSummer23VisitedSession()); }, "0",
                       [](P& p) { p.setInt("summer23_visited_session", 4, false); }, "4", "4"},
                      {"summer23_received_avocado", [](P& p) { return text(p.hasSummer23ReceivedAvocado()); }, "false",
                       [](P& p) { p.setBool("summer23_received_avocado", true, false); }, "1", "true"},
                      {"summer23_session_unlock_date", [](P& p) { return p.getSummer23SessionUnlockDate(); }, "",
                       [](P& p) { p.setSummer23SessionUnlockDate("2023-07-01"); }, "2023-07-01", "2023-07-01"},
                      {"notification_seen_42", [](P& p) { return text(p.isNotificationSeen(42)); }, "false",
                       [](P& p) { p.setNotificationSeen(42); }, "1", "true"},
                      {"deep_link", [](P& p) { return p.getDeepLink(); }, "",
                       [](P& p) { p.setDeepLink("shop/garden"); }, "shop/garden", "shop/garden"},
                      {"vday22_story_finished", [](P& p) { return text(p.isVday22StoryFinished()); }, "false",
                       [](P& p) { p.setBool("vday22_story_finished", true, false); }, "1", "true"},
                      {"brindlex_email", [](P& p) { return p.getBrindlexEmail(); }, "",
                       [](P& p) { p.setBrindlexEmail("mia@example.org"); }, "mia@example.org", "mia@example.org", true},
                      {"recurring_ev_reset", [](P& p) { return p.getRecurringEventReset(); }, "",
                       [](P& p) { p.setRecurringEventReset("ev7"); }, "ev7", "ev7"},
                      {"recurringevent_progress", [](P& p) { return text(p.getRecurringEventProgress()); }, "0",
                       [](P& p) { p.setRecurringEventProgress(250); }, "250", "250"},
                      {"recurringevent_task_progress2", [](P& p) { return text(p.getRecurringEventTaskProgress(2)); },
                       "0", [](P& p) { p.setRecurringEventTaskProgress(2, 6); }, "6", "6"},
                      {"recurringevent_session_used", [](P& p) { return text(p.getRecurringEventSessionUsed()); }, "1",
                       [](P& p) { p.setRecurringEventSessionUsed(3); }, "3", "3"},
                      {"recurring_event_trial_gained_time", [](P& p) { return p.getRecurringEventTrialGainedTime(); },
                       "", [](P& p) { p.setRecurringEventTrialGainedTime("1690000000"); }, "1690000000", "1690000000"},
                      {"3d_event_id", [](P& p) { return p.getThreeDayEventId(); }, "",
                       [](P& p) { p.setThreeDayEventId("bbq"); }, "bbq", "bbq"},
                      {"3d_event_start_time", [](P& p) { return text(p.getThreeDayEventStartTime()); }, "0",
                       [](P& p) { p.setThreeDayEventStartTime(1234u); }, "1234", "1234"},
                      {"3d_event_task_progress1", [](P& p) { return text(p.getThreeDayEventTaskProgress(1)); }, "0",
                       [](P& p) { p.setThreeDayEventTaskProgress(1, 9); }, "9", "9"},
                      {"zuzuz_pass_tokens", [](P& p) { return text(p.getZuzuzPassTokens()); }, "0",
                       [](P& p) { p.setZuzuzPassTokens(40); }, "40", "40"},
                      {"zuzuz_pass_ad_count", [](P& p) { return text(p.getZuzuzPassAdCount()); }, "3",
                       [](P& p) { p.setZuzuzPassAdCount(); }, "3", "3"},
                      {"zuzuz_pass_info_seen", nullptr, "", [](P& p) { p.setZuzuzPassInfoSeen(); }, "1", ""},
                  });
}

// The nights are one text of 14 digits, index 0 first. Ending the provisional session with false
// discards it, so the checks after that call show which writes are kept regardless.
TEST_F(SeasonKeys, EventNightsAndSessions) {
    EXPECT_EQ(profile->getHalloween23NightStatus(), std::vector<int32_t>(14, 0));

    // One night played, during a day that is then thrown away: it stays played.
    profile->beginProvisionalSession();
    // Index 3 gets the digit 2, not 0; the other nights keep theirs.
    profile->resetHalloween23NightStatus(3);
    EXPECT_EQ(stored("halloween_23_night_status"), "00020000000000");
    profile->endProvisionalSession(false);
    EXPECT_EQ(stored("halloween_23_night_status"), "00020000000000");
    // Valid nights are 0 to 13. Both calls must leave the text alone, neither lengthening it nor
    // changing a digit.
    profile->resetHalloween23NightStatus(14);  // no such night
    profile->resetHalloween23NightStatus(-1);
    EXPECT_EQ(stored("halloween_23_night_status"), "00020000000000");

    // The whole list: missing nights as 0; write mode 1 keeps it past a replayed day, 0 does not.
    profile->beginProvisionalSession();
    // The twelve values replace the whole list, so the 2 at index 3 becomes 0 until the discarded
    // session brings the earlier text back.
    profile->setHalloween23NightDone({1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, WriteMode::Active);
    EXPECT_EQ(stored("halloween_23_night_status"), "12100000000100");
    profile->endProvisionalSession(false);
    EXPECT_EQ(stored("halloween_23_night_status"), "00020000000000");
    profile->beginProvisionalSession();
    profile->setHalloween23NightDone({1, 1}, WriteMode::Persistent);
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getHalloween23NightStatus(), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A short or damaged text reads 0 where it has no digit.
    active().setString("summer_23_session_status", "21x");
    // The "x" reads 0 and indices 3 to 13 lie beyond the text, but the good digits still count.
    // Claimed rewards are stricter: there one bad character voids the whole text.
    EXPECT_EQ(profile->getSummer23SessionStatus(), (std::vector<int32_t>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Unlike the Halloween list, this one is stored at the length given; the getter supplies the
    // missing zeros.
    profile->setSummer23SessionDone({2, 2, 1});
    EXPECT_EQ(stored("summer_23_session_status"), "221");
}

TEST_F(SeasonKeys, ClaimedRewardsAreBitStrings) {
    EXPECT_EQ(bitsText(profile->getRecurringEventProgressClaimed()), "000000000000000");
    std::vector<bool> claimed = profile->getRecurringEventProgressClaimed();
    // Setting both ends shows that all fifteen positions are stored. This text reads the same
    // backwards, so only the "011" below proves that index 0 comes first.
    claimed[0] = claimed[14] = true;
    profile->setRecurringEventProgressClaimed(claimed);
    EXPECT_EQ(stored("recurringevent_progress_claimed"), "100000000000001");
    EXPECT_EQ(profile->getRecurringEventProgressClaimed(), claimed);

    // The key is spelled out beside the two calls, so a writer and a reader that agree on a wrong
    // key still fail.
    struct Track {
        std::string key;
        std::function<void(P&, const std::vector<bool>&)> write;
        std::function<std::vector<bool>(P&)> read;
    };
    // The 3 is the number of flags and not part of the key; the number before it is. For the pass,
    // false picks the "reg" key and true the "prem" key.
    const std::vector<Track> tracks = {
        {"recurringevent_taskclaimed_4",
         [](P& p, const std::vector<bool>& b) { p.setRecurringEventTaskClaimed(4, 3, b); },
         [](P& p) { return p.getRecurringEventTaskClaimed(4, 3); }},
        {"3d_event_claimed_2", [](P& p, const std::vector<bool>& b) { p.setThreeDayEventClaimed(2, 3, b); },
         [](P& p) { return p.getThreeDayEventClaimed(2, 3); }},
        {"zuzuz_pass_claimed_reg", [](P& p, const std::vector<bool>& b) { p.setZuzuzPassClaimed(false, 3, b); },
         [](P& p) { return p.getZuzuzPassClaimed(false, 3); }},
        {"zuzuz_pass_claimed_prem", [](P& p, const std::vector<bool>& b) { p.setZuzuzPassClaimed(true, 3, b); },
         [](P& p) { return p.getZuzuzPassClaimed(true, 3); }},
    };
    for (const Track& track : tracks) {
        SCOPED_TRACE(track.key);
        EXPECT_EQ(bitsText(track.read(*profile)), "000");
        track.write(*profile, {false, true, true});
        EXPECT_EQ(stored(track.key), "011");
        EXPECT_EQ(bitsText(track.read(*profile)), "011");
        active().setString(track.key, "1?1");  // damaged: nothing claimed
        EXPECT_EQ(bitsText(track.read(*profile)), "000");
    }
}

TEST_F(SeasonKeys, TimeAttackRecordsHaveOneEntryPerTableRow) {
    table("recurringEventTimeAttack.csv",
          "header\n"
          "1#2#4,5#0.5#GEMS#5#0.6#FUNDS#500#0.9#GEMS#20#a\n"
          "2#2#4,5#0.5#GEMS#5#0.6#FUNDS#500#0.9#GEMS#20#b\n"
          "3#2#4,5#0.5#GEMS#5#0.6#FUNDS#500#0.9#GEMS#20#c\n"
          "4#2#4,5#0.5#GEMS#5#0.6#FUNDS#500#0.9#GEMS#20#d\n");
    // The getter takes its length from the loaded table, so the rows must be loaded before any
    // record is read. Four rows behind the header make four records.
    CSVManager::getInstance()->loadRecurringEventTimeAttacks();
    ASSERT_EQ(CSVManager::getInstance()->getRecurringEventTimeAttacks().size(), 4u);

    EXPECT_EQ(profile->getRecurringEventRecords(), std::vector<float>(4, 0.0f));
    // The empty piece reads 0 but keeps its place, so 3 stays at index 2. The fourth row has no
    // piece and gets 0.
    active().setString("recurringevent_records", "12.500000,,3.000000");
    EXPECT_EQ(profile->getRecurringEventRecords(), (std::vector<float>{12.5f, 0.0f, 3.0f, 0.0f}));
    // Text that is no number reads 0, and so does 1e400, which is too large for a float, rather
    // than infinity. The 8 lands at index 3; 9 and 10 have no row and are dropped.
    active().setString("recurringevent_records", "7.25,junk,1e400,8,9,10");
    EXPECT_EQ(profile->getRecurringEventRecords(), (std::vector<float>{7.25f, 0.0f, 0.0f, 8.0f}));

    // Only the three entries given are written, though the table has four rows.
    profile->setRecurringEventRecords({41.5f, 0.0f, 3.0f});
    EXPECT_EQ(stored("recurringevent_records"), "41.500000,0.000000,3.000000");
}

TEST_F(SeasonKeys, ThreeDayTaskIdsNeedThreeGoodNumbers) {
    EXPECT_TRUE(profile->getThreeDayEventTaskIds().empty()) << "the default \"0\" holds one id only";
    profile->setThreeDayEventTaskIds({4, 9, 2});
    // A comma follows each id, the last one too, so the getter has to accept the empty piece
    // behind the third id.
    EXPECT_EQ(stored("3d_event_task_ids"), "4,9,2,");
    EXPECT_EQ(profile->getThreeDayEventTaskIds(), (std::vector<int32_t>{4, 9, 2}));
    active().setString("3d_event_task_ids", "4,9,2,7");
    EXPECT_EQ(profile->getThreeDayEventTaskIds(), (std::vector<int32_t>{4, 9, 2}));
    // The first two have a piece that is not a number, the third has only two ids and the last has
    // no comma to split at. A bad id does not read as 0 the way a bad record does; it empties the
    // whole list, so callers get three ids or none.
    for (const char* damaged : {"4,x,2,", "4,,2,", "4,9,", "4;9;2"}) {
        SCOPED_TRACE(damaged);
        active().setString("3d_event_task_ids", damaged);
        EXPECT_TRUE(profile->getThreeDayEventTaskIds().empty());
    }
}

TEST_F(SeasonKeys, PiechartBytesComeBackInANewBuffer) {
    // A missing key gives a null pointer, not an empty buffer, so callers must test it before use.
    EXPECT_EQ(profile->getPiechartData(), nullptr);
    // The length is passed because the second byte is 0: built from the literal alone, the string
    // would end after one byte.
    const std::string bytes("\x01\x00\x02\xff", 4);
    active().setString("piechart_data", bytes);
    std::unique_ptr<DataBuffer> buffer = profile->getPiechartData();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->data), buffer->length), bytes);
}

}  // namespace
