// Profile keys of the seasonal events (Halloween and summer 2023), seen notifications and the waiting deep
// link, the recurring event, the three-day event and the seasonal pizza pass, with the bit strings of
// claimed rewards that several of them share.
#include <cstdio>

#include "core/CSVManager.h"
#include "core/DataBuffer.h"
#include "core/PlayerProfile.h"
#include "core/ProfileTextCodec.h"

namespace playerprofileseasons_detail {

using namespace profile_keys;

// Length of the Halloween and summer status strings. kNoNightPlayed has to hold one "0" for each
// of these nights, so a change here needs the same change there.
constexpr size_t kEventNights = 14;
constexpr const char* kNoNightPlayed = "00000000000000";
// Default handed to readBits while no claimed list has been written. It has ten digits whatever
// count the caller asks for, so with the 15 progress rewards the request runs past the end of this
// text and readBits has to cope with that.
constexpr const char* kNothingClaimed = "0000000000";
constexpr int kProgressRewards = 15;
// Serves both as the default of kPassAdCount and as the value setZuzuzPassAdCount writes, so a
// profile that never stored a count and one that was just refilled both read 3.
constexpr uint32_t kDailyPassAds = 3;

// Storage::Chosen goes with the writeMode parameter of setHalloween23NightDone. The summer string
// is Storage::Active, and its setter takes no mode.
constexpr TextKey kHalloweenNights{"halloween_23_night_status", kNoNightPlayed, Storage::Chosen};
constexpr UIntKey kHalloweenKeyTime{"halloween_key_time", 0, Storage::Persistent};
constexpr IntKey kHalloweenKeyCount{"halloween_key_count", 0, Storage::Persistent};
constexpr TextKey kSummerSessions{"summer_23_session_status", kNoNightPlayed, Storage::Active};
constexpr IntKey kSummerVisitedSession{"summer23_visited_session", 0, Storage::Active};         // written by the event
constexpr BoolKey kSummerReceivedAvocado{"summer23_received_avocado", false, Storage::Active};  // the same
constexpr TextKey kSummerUnlockDate{"summer23_session_unlock_date", "", Storage::Active};

constexpr BoolKey kNotificationSeen{"notification_seen_", false, Storage::Active};
constexpr TextKey kDeepLink{"deep_link", "", Storage::Active};
constexpr BoolKey kVday22StoryFinished{"vday22_story_finished", false, Storage::Active};  // written by the story
constexpr TextKey kPiechartData{"piechart_data", "", Storage::Active};  // written by the rating history
constexpr TextKey kBrindlexEmail{"brindlex_email", "", Storage::Persistent};

constexpr TextKey kRecurringReset{"recurring_ev_reset", "", Storage::Active};
constexpr IntKey kRecurringProgress{"recurringevent_progress", 0, Storage::Active};
// A bare name instead of a TextKey, because the bit string methods take the finished key text and
// this list has no task number to add.
constexpr const char* kRecurringProgressClaimed = "recurringevent_progress_claimed";
constexpr IntKey kRecurringTaskProgress{"recurringevent_task_progress", 0, Storage::Active};
// Used just to build the key with text(task). setBitString writes through writeActive and
// getBitString brings its own default, so changing the default or the storage given here would not
// change how the list is kept. The same goes for kThreeDayClaimed and kPassClaimed.
constexpr TextKey kRecurringTaskClaimed{"recurringevent_taskclaimed_", kNothingClaimed, Storage::Active};
// A profile without this key reads 1, so callers can't take 0 as the sign that nothing was stored.
constexpr IntKey kRecurringSessionUsed{"recurringevent_session_used", 1, Storage::Active};
constexpr TextKey kRecurringTrialTime{"recurring_event_trial_gained_time", "", Storage::Active};
constexpr TextKey kRecurringRecords{"recurringevent_records", "", Storage::Active};

constexpr TextKey kThreeDayId{"3d_event_id", "", Storage::Active};
constexpr UIntKey kThreeDayStartTime{"3d_event_start_time", 0, Storage::Active};
// The default "0" yields a single id, and getThreeDayEventTaskIds wants at least three, so a
// profile without stored ids answers with an empty list.
constexpr TextKey kThreeDayTaskIds{"3d_event_task_ids", "0", Storage::Active};
constexpr IntKey kThreeDayTaskProgress{"3d_event_task_progress", 0, Storage::Active};
constexpr TextKey kThreeDayClaimed{"3d_event_claimed_", kNothingClaimed, Storage::Active};

constexpr IntKey kPassTokens{"zuzuz_pass_tokens", 0, Storage::Active};
constexpr TextKey kPassClaimed{"zuzuz_pass_claimed%s", kNothingClaimed, Storage::Active};  // "_reg" / "_prem"
constexpr UIntKey kPassAdCount{"zuzuz_pass_ad_count", kDailyPassAds, Storage::Active};
constexpr BoolKey kPassInfoSeen{"zuzuz_pass_info_seen", false, Storage::Active};

// The pieces of a text split at every ",".
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    // The pieces are views into the caller's text, so that text has to outlive them; both callers
    // keep it in a local string. Text without a comma gives one piece, even when it is empty, so
    // the result is never without entries. "4,9," gives "4", "9" and an empty third piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma the piece runs to the end of the text. Otherwise its length is
        // comma - start, which is 0 for two commas in a row and keeps the empty piece in its
        // place.
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

// One digit per night, missing nights as 0.
std::string nightDigits(const std::vector<int32_t>& nights) {
    std::string text;
    // Runs over all 14 nights: a shorter list is filled up with 0, and entries past the fourteenth
    // are dropped. Values have to stay within 0 to 9, since one such as 12 would take two places
    // and push the later nights along. {1, 2} becomes "12000000000000".
    for (size_t i = 0; i < kEventNights; ++i) text += i < nights.size() ? std::to_string(nights[i]) : "0";
    return text;
}

// Marks one night played in one storage.
void markNightPlayed(velmora::KeyValueStorage& storage, size_t night) {
    // Goes straight to the given storage instead of through writeKey and edits the status that
    // this storage holds, so nights that differ between two storages stay different.
    const std::string key = kHalloweenNights.text();
    std::string status = storage.getString(key, kNoNightPlayed);
    // The padding makes the index below valid for nights 0 to 13, which the caller checks
    // beforehand. With "11" stored and night 3, the text grows to "11000000000000" and ends as
    // "11020000000000". A longer text keeps its length.
    if (status.size() < kEventNights) status.resize(kEventNights, '0');
    status[night] = '2';
    storage.setString(key, status);
}

}  // namespace playerprofileseasons_detail

// ---- Halloween 2023 and summer 2023 -----------------------------------------------------------------------

std::vector<int32_t> PlayerProfile::getHalloween23NightStatus() const {
    namespace d = playerprofileseasons_detail;
    return profile_text::readDigits(readKey(d::kHalloweenNights), d::kEventNights);
}

void PlayerProfile::setHalloween23NightDone(const std::vector<int32_t>& nights, WriteMode writeMode) {
    namespace d = playerprofileseasons_detail;
    // Replaces the whole string, so the caller passes the status of all nights, not just of the
    // one that changed. The {} fills the suffix position, because the write mode comes after it.
    writeKey(d::kHalloweenNights, d::nightDigits(nights), {}, writeMode);
}

// Sets a single night to 2 and leaves the other digits as they are. There is no write mode: the
// change goes to the active and the main storage alike, as far as they exist.
void PlayerProfile::resetHalloween23NightStatus(int night) {
    namespace d = playerprofileseasons_detail;
    // An index outside 0 to 13 is ignored. The sign is tested before the cast to size_t, where a
    // negative night would turn into a huge number; markNightPlayed indexes the string without a
    // check of its own.
    if (night < 0 || size_t(night) >= d::kEventNights) return;
    if (active_) d::markNightPlayed(*active_, size_t(night));
    // When the active storage is also the main one, the first call has already done the work.
    if (main_ && main_ != active_) d::markNightPlayed(*main_, size_t(night));
}

void PlayerProfile::setHalloweenKeyTime(uint32_t seconds) {
    writeKey(playerprofileseasons_detail::kHalloweenKeyTime, seconds);
}
uint32_t PlayerProfile::getHalloweenKeyTime() const { return readKey(playerprofileseasons_detail::kHalloweenKeyTime); }
// Stores the new total as given. The key time is a separate entry and stays as it is, so a caller
// that changes both has to make both calls.
void PlayerProfile::setHalloweenKeyCount(int32_t count) {
    writeKey(playerprofileseasons_detail::kHalloweenKeyCount, count);
}
int32_t PlayerProfile::getHalloweenKeyCount() const { return readKey(playerprofileseasons_detail::kHalloweenKeyCount); }

std::vector<int32_t> PlayerProfile::getSummer23SessionStatus() const {
    namespace d = playerprofileseasons_detail;
    return profile_text::readDigits(readKey(d::kSummerSessions), d::kEventNights);
}

void PlayerProfile::setSummer23SessionDone(const std::vector<int32_t>& sessions) {
    std::string text;
    // Unlike the Halloween list, this one is written at its own length, neither filled up nor cut
    // to 14: {1, 0, 2} is stored as "102". Each value has to be a single digit, or the positions
    // no longer match the sessions.
    for (int32_t session : sessions) text += std::to_string(session);
    writeKey(playerprofileseasons_detail::kSummerSessions, text);
}

int32_t PlayerProfile::getSummer23VisitedSession() const {
    return readKey(playerprofileseasons_detail::kSummerVisitedSession);
}
bool PlayerProfile::hasSummer23ReceivedAvocado() const {
    return readKey(playerprofileseasons_detail::kSummerReceivedAvocado);
}
void PlayerProfile::setSummer23SessionUnlockDate(const std::string& date) {
    writeKey(playerprofileseasons_detail::kSummerUnlockDate, date);
}
std::string PlayerProfile::getSummer23SessionUnlockDate() const {
    return readKey(playerprofileseasons_detail::kSummerUnlockDate);
}

// ---- notifications, links and stored data -----------------------------------------------------------------

void PlayerProfile::setNotificationSeen(int id) { writeKey(playerprofileseasons_detail::kNotificationSeen, true, id); }
// The setter above writes nothing but true, so a notification once marked stays seen for as long
// as its key lasts.
bool PlayerProfile::isNotificationSeen(int id) const {
    return readKey(playerprofileseasons_detail::kNotificationSeen, id);
}
void PlayerProfile::setDeepLink(const std::string& link) { writeKey(playerprofileseasons_detail::kDeepLink, link); }
std::string PlayerProfile::getDeepLink() const { return readKey(playerprofileseasons_detail::kDeepLink); }
bool PlayerProfile::isVday22StoryFinished() const { return readKey(playerprofileseasons_detail::kVday22StoryFinished); }

// Returns null when nothing is stored, so callers have to check the pointer before reading. The
// buffer object belongs to the caller.
std::unique_ptr<DataBuffer> PlayerProfile::getPiechartData() const {
    const std::string bytes = readKey(playerprofileseasons_detail::kPiechartData);
    if (bytes.empty()) return nullptr;
    // The length comes from the string's own size and not from a terminator, so zero bytes inside
    // the data count as data.
    return std::make_unique<DataBuffer>(bytes.data(), unsigned(bytes.size()));
}

void PlayerProfile::setBrindlexEmail(const std::string& email) {
    writeKey(playerprofileseasons_detail::kBrindlexEmail, email);
}
std::string PlayerProfile::getBrindlexEmail() const { return readKey(playerprofileseasons_detail::kBrindlexEmail); }

// ---- bit strings ------------------------------------------------------------------------------------------

// Writes one bit more than asked for when the list holds it; the lists written are the ones read with the
// same count, so in play exactly `count` bits are stored.
void PlayerProfile::setBitString(int count, const std::string& key, const std::vector<bool>& bits) {
    // Tested before the cast: -2 would turn into a huge size_t, and the + 1 would not bring it
    // back into range.
    if (count < 0) return;
    const std::string text = profile_text::writeBits(bits, size_t(count) + 1);
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setString(key, text); });
}

std::vector<bool> PlayerProfile::getBitString(int count, const std::string& key) const {
    // Converted to size_t, a negative count would ask readBits for an enormous list. The empty
    // answer means that callers can't index up to their count without looking at the size.
    if (count < 0) return {};
    return profile_text::readBits(getString(key, playerprofileseasons_detail::kNothingClaimed), size_t(count));
}

// ---- recurring event --------------------------------------------------------------------------------------

void PlayerProfile::setRecurringEventReset(const std::string& eventId) {
    writeKey(playerprofileseasons_detail::kRecurringReset, eventId);
}
std::string PlayerProfile::getRecurringEventReset() const {
    return readKey(playerprofileseasons_detail::kRecurringReset);
}
void PlayerProfile::setRecurringEventProgress(int32_t points) {
    writeKey(playerprofileseasons_detail::kRecurringProgress, points);
}
int32_t PlayerProfile::getRecurringEventProgress() const {
    return readKey(playerprofileseasons_detail::kRecurringProgress);
}

void PlayerProfile::setRecurringEventProgressClaimed(const std::vector<bool>& claimed) {
    namespace d = playerprofileseasons_detail;
    // Writer and reader pass the same kProgressRewards. The two have to stay equal, because
    // setBitString relies on getting lists of the length that was read.
    setBitString(d::kProgressRewards, d::kRecurringProgressClaimed, claimed);
}
std::vector<bool> PlayerProfile::getRecurringEventProgressClaimed() const {
    namespace d = playerprofileseasons_detail;
    return getBitString(d::kProgressRewards, d::kRecurringProgressClaimed);
}

// Stores the progress as given and adds nothing to the old value. The points of the event as a
// whole are kept under their own key and don't change with it.
void PlayerProfile::setRecurringEventTaskProgress(int task, int32_t progress) {
    writeKey(playerprofileseasons_detail::kRecurringTaskProgress, progress, task);
}
int32_t PlayerProfile::getRecurringEventTaskProgress(int task) const {
    return readKey(playerprofileseasons_detail::kRecurringTaskProgress, task);
}
// The count is not stored with the bits, so the getter has to be called with the same count for
// the same task.
void PlayerProfile::setRecurringEventTaskClaimed(int task, int count, const std::vector<bool>& claimed) {
    setBitString(count, playerprofileseasons_detail::kRecurringTaskClaimed.text(task), claimed);
}
std::vector<bool> PlayerProfile::getRecurringEventTaskClaimed(int task, int count) const {
    return getBitString(count, playerprofileseasons_detail::kRecurringTaskClaimed.text(task));
}

void PlayerProfile::setRecurringEventSessionUsed(int32_t session) {
    writeKey(playerprofileseasons_detail::kRecurringSessionUsed, session);
}
int32_t PlayerProfile::getRecurringEventSessionUsed() const {
    return readKey(playerprofileseasons_detail::kRecurringSessionUsed);
}
void PlayerProfile::setRecurringEventTrialGainedTime(const std::string& timeText) {
    writeKey(playerprofileseasons_detail::kRecurringTrialTime, timeText);
}
std::string PlayerProfile::getRecurringEventTrialGainedTime() const {
    return readKey(playerprofileseasons_detail::kRecurringTrialTime);
}

// Fixed six decimals ("41.500000"), joined with ",".
void PlayerProfile::setRecurringEventRecords(const std::vector<float>& records) {
    std::string text;
    char number[64];
    for (size_t i = 0; i < records.size(); ++i) {
        // The largest float has 39 digits before the point; with sign, point, six decimals and the
        // closing zero that makes 48 characters, which fit into the 64. The text counts on a C
        // locale that prints ".", because "," separates the records.
        std::snprintf(number, sizeof number, "%f", double(records[i]));
        // The comma goes in front of each record but the first, so there is no empty last piece
        // for the reader to remove, unlike in the three-day task ids.
        if (i > 0) text += ",";
        text += number;
    }
    writeKey(playerprofileseasons_detail::kRecurringRecords, text);
}

std::vector<float> PlayerProfile::getRecurringEventRecords() const {
    // The size of the answer follows the time attack table and not the stored text: missing
    // records are 0 and surplus ones are ignored. With three levels, "41.500000,38.000000" gives
    // 41.5, 38 and 0.
    const size_t levels = CSVManager::getInstance()->getRecurringEventTimeAttacks().size();
    const std::string text = readKey(playerprofileseasons_detail::kRecurringRecords);
    const std::vector<std::string_view> pieces = playerprofileseasons_detail::splitAtCommas(text);
    std::vector<float> records(levels, 0.0f);
    for (size_t i = 0; i < levels && i < pieces.size(); ++i) {
        // Parsed into a local first, so a failed parse can't leave a half-read value in the list.
        float record = 0.0f;
        if (profile_text::parseFloat(pieces[i], record)) records[i] = record;  // else none (0)
    }
    return records;
}

// ---- three-day event --------------------------------------------------------------------------------------

void PlayerProfile::setThreeDayEventId(const std::string& eventId) {
    writeKey(playerprofileseasons_detail::kThreeDayId, eventId);
}
std::string PlayerProfile::getThreeDayEventId() const { return readKey(playerprofileseasons_detail::kThreeDayId); }
void PlayerProfile::setThreeDayEventStartTime(uint32_t seconds) {
    writeKey(playerprofileseasons_detail::kThreeDayStartTime, seconds);
}
uint32_t PlayerProfile::getThreeDayEventStartTime() const {
    return readKey(playerprofileseasons_detail::kThreeDayStartTime);
}

// Each id followed by "," ("4,9,2,").
void PlayerProfile::setThreeDayEventTaskIds(const std::vector<int32_t>& taskIds) {
    std::string text;
    for (int32_t id : taskIds) text += std::to_string(id) + ",";
    writeKey(playerprofileseasons_detail::kThreeDayTaskIds, text);
}

std::vector<int32_t> PlayerProfile::getThreeDayEventTaskIds() const {
    const std::string text = readKey(playerprofileseasons_detail::kThreeDayTaskIds);
    std::vector<std::string_view> pieces = playerprofileseasons_detail::splitAtCommas(text);
    // Text that is empty altogether also splits into one empty piece; removing it leaves no ids
    // and leads to the empty answer below.
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();  // the trailing ","
    std::vector<int32_t> ids;
    for (std::string_view piece : pieces) {
        int32_t id = 0;
        // One unreadable id discards the whole list, since leaving it out would move the later ids
        // to other task positions.
        if (!profile_text::parseInt(piece, id)) return {};
        ids.push_back(id);
    }
    // The answer holds either three ids or none. "4,9,2," gives 4, 9 and 2, "4,9," has too few and
    // gives an empty list, and a fourth id is cut off.
    if (ids.size() < 3) return {};
    ids.resize(3);
    return ids;
}

void PlayerProfile::setThreeDayEventTaskProgress(int task, int32_t progress) {
    writeKey(playerprofileseasons_detail::kThreeDayTaskProgress, progress, task);
}
int32_t PlayerProfile::getThreeDayEventTaskProgress(int task) const {
    return readKey(playerprofileseasons_detail::kThreeDayTaskProgress, task);
}
void PlayerProfile::setThreeDayEventClaimed(int task, int count, const std::vector<bool>& claimed) {
    setBitString(count, playerprofileseasons_detail::kThreeDayClaimed.text(task), claimed);
}
std::vector<bool> PlayerProfile::getThreeDayEventClaimed(int task, int count) const {
    return getBitString(count, playerprofileseasons_detail::kThreeDayClaimed.text(task));
}

// ---- pizza pass -------------------------------------------------------------------------------------------

void PlayerProfile::setZuzuzPassTokens(int32_t tokens) { writeKey(playerprofileseasons_detail::kPassTokens, tokens); }
int32_t PlayerProfile::getZuzuzPassTokens() const { return readKey(playerprofileseasons_detail::kPassTokens); }
void PlayerProfile::setZuzuzPassClaimed(bool chefTrack, int count, const std::vector<bool>& claimed) {
    // The flag picks between two separate lists, "zuzuz_pass_claimed_prem" for true and
    // "zuzuz_pass_claimed_reg" for false. The getter repeats this choice, so an ending has to be
    // changed in both places, or claimed rewards would be looked up under the wrong key.
    setBitString(count, playerprofileseasons_detail::kPassClaimed.text(chefTrack ? "_prem" : "_reg"), claimed);
}
std::vector<bool> PlayerProfile::getZuzuzPassClaimed(bool chefTrack, int count) const {
    return getBitString(count, playerprofileseasons_detail::kPassClaimed.text(chefTrack ? "_prem" : "_reg"));
}
// Takes no amount: it puts the count back to 3, whatever was stored before.
void PlayerProfile::setZuzuzPassAdCount() {
    writeKey(playerprofileseasons_detail::kPassAdCount, playerprofileseasons_detail::kDailyPassAds);
}
uint32_t PlayerProfile::getZuzuzPassAdCount() const { return readKey(playerprofileseasons_detail::kPassAdCount); }
void PlayerProfile::setZuzuzPassInfoSeen() { writeKey(playerprofileseasons_detail::kPassInfoSeen, true); }
