/*
 * Builds the event stories and keeps their state in step with the player's profile. Loading fills
 * stories_ with fixed data plus the stored state; the update then reads progress, fails and days
 * from the profile and flags each story whose state moved. Those flags last until the stories are
 * marked seen, which writes the new states back for the next load. The lookups and the outcome
 * report do not refresh anything themselves, so they work on what the last update left.
 */
#include "game/events/EventSystem.h"

#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/net/Analytics.h"

namespace eventsystem_detail {

// What differs between the four stories; the rest is built alike.
struct StoryShape {
    const char* id;
    const char* switchPrefix;
    const char* image;
    int32_t progressCount;
    std::vector<int32_t> dayOffsets;
};

// The prefix yields the three configuration keys: "SUMMER_21" gives "SUMMER_21_START_DATE",
// "SUMMER_21_END_DATE" and "SUMMER_21_ENABLED". The state map gets one entry per step from 0 to
// progressCount - 1, each under threshold 0, so a counter of 0 already matches.
EventStory makeStory(const StoryShape& shape) {
    EventStory story;
    story.id = shape.id;
    story.startDateKey = std::string(shape.switchPrefix) + "_START_DATE";
    story.endDateKey = std::string(shape.switchPrefix) + "_END_DATE";
    story.enabledKey = std::string(shape.switchPrefix) + "_ENABLED";
    story.imageName = shape.image;
    story.progressCount = shape.progressCount;
    story.unlockDayOffsets = shape.dayOffsets;
    // The state shown follows the event progress while it lies within the story's steps.
    for (int32_t step = 0; step < shape.progressCount; ++step) story.stateMap[step][0] = step;
    return story;
}

// The keys are numbered from 1, so a count of 8 asks for the suffixes 1 to 8.
std::vector<std::string> storyAppLines(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(CSVManager::getInstance()->getStoryAppLine(prefix + std::to_string(i)));
    return lines;
}

std::vector<std::string> summerLines() {
    static const char* const kLines[] = {
        "Zariz heard you were using the garden again, so he came by to say hi and give you a gnome as a gift. How "
        "nice!",
        "The gnome is alive! His name is Bodii, and he wants to help you grow the finest toppings in town.",
        "Bodii taught you the basics of gardening.",
        "Bodii mentioned that it is important to keep your plants pollinated.",
        "Now that your garden is producing fully, Bodii says the bees deserve a thank-you.",
        "Bodii has taught you all that he knows! He is proud of his student.",
        "Zariz came by again. He could not believe how green your garden has become."};
    std::vector<std::string> lines;
    // Only the source texts are static; the translation is looked up on each call.
    for (const char* line : kLines) lines.push_back(I18N::translate(line, "Summer 2021 event description"));
    return lines;
}

// The story the state map gives for the progress and visit count; false when it gives none.
bool mappedState(const EventStory& story, int32_t counter, int32_t& state) {
    auto entry = story.stateMap.find(story.progress);
    // The key -1 serves as the fallback for a progress without an entry of its own.
    if (entry == story.stateMap.end()) entry = story.stateMap.find(-1);
    if (entry == story.stateMap.end()) return false;
    bool found = false;
    // The last matching threshold in iteration order wins. Without a match the state argument is
    // left untouched.
    for (const auto& [threshold, mapped] : entry->second)
        if (threshold <= counter) {
            state = mapped;
            found = true;
        }
    return found;
}

}  // namespace eventsystem_detail

void EventSystem::loadStories() {
    namespace d = eventsystem_detail;
    // Clearing destroys the stored stories, so pointers handed out earlier by getStory() or
    // getFirstNewStory() must not be used after a reload.
    stories_.clear();
    const CSVManager* tables = CSVManager::getInstance();

    // The count of 8 is matched by eight unlock offsets and eight description lines; keep the
    // three in step when adding or removing one.
    EventStory valentine = d::makeStory(
        {"VALENTINES_23_PROPOSAL", "VALENTINES_23", "story_willyoumarryme.ccz", 8, {0, 1, 1, 1, 1, 2, 2, 2}});
    valentine.title = tables->getStoryAppLine("vday22_story_title");
    valentine.descriptionLines = d::storyAppLines("vday22_story_description_", 8);
    valentine.quitPromptKey = "valentine_event_popup_quit";
    valentine.quitYesKey = "valentine_event_win_quit_yes";
    valentine.quitNoKey = "valentine_event_win_quit_no";

    EventStory summer = d::makeStory({"SUMMER_21_EVENT", "SUMMER_21", "story_summer2021.ccz", 7, {}});
    summer.title = I18N::translate("It's Hot Zuzuz Summer", "Summer 2021 event title");
    summer.descriptionLines = d::summerLines();
    summer.shownInTimeline = false;

    EventStory autumn = d::makeStory({"AUTUMN_22_EVENT", "AUTUMN_22", "story_autumn.ccz", 8, {0, 0, 1, 2, 3, 4, 5, 6}});
    autumn.title = I18N::translate("Thankful Hearts", "Autumn 2021 event title");
    autumn.descriptionLines = d::storyAppLines("autumn22_story_description_", 8);
    autumn.timelineNumber = 2;

    EventStory mothersDay = d::makeStory(
        {"MOTHERS_DAY_23_EVENT", "MOTHERS_DAY_23", "MyPad Timeline/Story/mother23_cover", 8, {0, 0, 1, 1, 1, 2, 2, 2}});
    mothersDay.title = tables->getStoryAppLine("mothersday22_story_title");
    mothersDay.descriptionLines = d::storyAppLines("mothersday22_story_description_", 8);

    // The state shown starts from the one stored when the stories were last marked seen.
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (EventStory* story : {&valentine, &summer, &autumn, &mothersDay}) {
        story->state = profile->getEventState(story->id);
        // std::move is only a cast here, so the id is still intact when it serves as the key; the
        // assignment then empties the local story.
        stories_[story->id] = std::move(*story);
    }
}

void EventSystem::updateStoryStates() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t day = static_cast<int32_t>(profile->getDay());
    for (auto& [id, story] : stories_) {
        story.started = profile->isEventStarted(id);
        story.endDay = profile->getEventEndDay(id);
        const bool available = story.isAvailableNow();
        // Without an end day (below 1) a story is over just when it is unavailable. With end day
        // 12, day 12 still counts and day 13 is over; a third fail also ends it.
        story.over =
            story.endDay < 1 ? !available : (day > story.endDay || profile->getEventFails(id) > 2 || !available);
        story.progress = profile->getEventProgress(id);
        const int32_t counter =
            story.characterName.empty() ? 0 : static_cast<int32_t>(profile->getCharacterCounter(story.characterName));
        // Works on a copy so that the new state can be compared with the old one before anything
        // is flagged.
        int32_t state = story.state;
        if (eventsystem_detail::mappedState(story, counter, state) && state != story.state) {
            story.state = state;
            story.changed = true;
            changed_ = true;
        }
        // At progress 8 of 8 the story is complete. The map built by makeStory() ends at 7, so the
        // state shown stays at its last value.
        story.completed = story.progress >= story.progressCount;
    }
}

bool EventSystem::isStoryAvailable(const std::string& id) const {
    const auto found = stories_.find(id);
    return found != stories_.end() && found->second.isAvailableNow();
}

int EventSystem::countActiveStories() {
    // Refreshes first, so the count reflects the current profile; markStoriesSeen() counts the
    // same way without a refresh.
    updateStoryStates();
    int active = 0;
    for (const auto& [id, story] : stories_) active += story.isActive() ? 1 : 0;
    return active;
}

// Returns a pointer into stories_, in the container's own order, or null when no story is both
// available and active.
EventStory* EventSystem::getFirstNewStory() {
    for (auto& [id, story] : stories_)
        if (story.isAvailableNow() && story.isActive()) return &story;
    return nullptr;
}

// Tests the started flag set by the last update instead of isActive(), and gives an empty string
// when nothing matches.
std::string EventSystem::getFirstStartedStoryId() const {
    for (const auto& [id, story] : stories_)
        if (story.isAvailableNow() && story.started) return id;
    return std::string();
}

void EventSystem::markStoriesSeen() {
    int active = 0;
    for (const auto& [id, story] : stories_) active += story.isActive() ? 1 : 0;
    activeAtLastSeen_ = active;
    changed_ = false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Only changed stories are written. Without the stored state, the next loadStories() would
    // start from the old one and the same change would be flagged again.
    for (auto& [id, story] : stories_) {
        if (!story.changed) continue;
        profile->setEventState(id, story.state);
        story.changed = false;
    }
}

void EventSystem::reportStoryOutcome(int kind, int result) {
    const EventStory* last = nullptr;
    // There is no early exit, so with several matching stories the last one is reported, whereas
    // getFirstNewStory() returns the first.
    for (const auto& [id, story] : stories_)
        if (story.isAvailableNow() && story.isActive()) last = &story;
    if (!last) return;
    const int fails = PlayerProfile::getInstance()->getEventFails(last->id);
    int progress = last->progress;
    // A finished step is reported as the next one; it counts as a win while fewer than three tries failed.
    if (result == 3) {
        // Progress 4 with one fail is reported as progress 5, result 2; with three fails it is
        // progress 5, result 3. Other results pass through unchanged, and the story itself is not
        // modified.
        ++progress;
        if (fails < 3) result = 2;
    }
    engine::log("Event story %s: kind %d, fails %d, progress %d, result %d", last->id.c_str(), kind, fails, progress,
                result);
    // The statistics record: the fails as the attempt, the story as the event and its step as the session.
    Analytics::getInstance()->logEventStats(fails, kind, last->id, progress, result);
}

EventStory* EventSystem::getStory(const std::string& id) {
    // find() is used because operator[] would insert an empty story for an unknown id.
    const auto found = stories_.find(id);
    return found == stories_.end() ? nullptr : &found->second;
}
