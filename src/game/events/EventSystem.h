#pragma once
// The event-story registry: the seasonal stories told in the tablet's timeline, each with its state derived from
// the player's event keys and the remote configuration. It tells the tablet which story is new, records which
// stories were seen, and reports story outcomes to the statistics server. One instance, made on first use; the
// game-state manager has it build the stories at start-up, on a language change and after a game reset.
#include <map>
#include <string>

#include "engine/base/Singleton.h"
#include "game/EventStory.h"

class EventSystem : public engine::Singleton<EventSystem> {
public:
    virtual ~EventSystem() = default;

    // (Re)builds the four stories in the game language of the moment.
    void loadStories();
    // Refreshes every story from the profile: started, over, progress, state, completed.
    void updateStoryStates();
    // False for an id that is not registered.
    bool isStoryAvailable(const std::string& id) const;
    // Refreshes, then counts the started stories that are not over.
    int countActiveStories();
    // The first story (by id) that is available now and active; nullptr when none.
    EventStory* getFirstNewStory();
    // The id of the first story that is available now and started; "" when none.
    std::string getFirstStartedStoryId() const;
    // Remembers the active count, clears the changed marks and stores each changed story's state.
    void markStoriesSeen();
    // Reports the outcome of the last available, active story (by id); nothing when there is none.
    void reportStoryOutcome(int kind, int result);

    // The stories by id; nullptr for an id that is not registered.
    EventStory* getStory(const std::string& id);
    const std::map<std::string, EventStory>& getStories() const { return stories_; }
    // A story's state changed since the last marking (the timeline's badge).
    bool hasChanged() const { return changed_; }
    int getActiveCountAtLastSeen() const { return activeAtLastSeen_; }
    // Raises the timeline's badge until the next markStoriesSeen (the tablet's badge rule decides when).
    void markChanged() { changed_ = true; }

private:
    friend class engine::Singleton<EventSystem>;
    EventSystem() = default;

    std::map<std::string, EventStory> stories_;
    int activeAtLastSeen_ = 0;
    bool changed_ = false;
};
