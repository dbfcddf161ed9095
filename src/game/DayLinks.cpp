/*
 * Forwards each day-rule request to a function held in one shared Hooks record and answers by
 * itself when that function is empty. setHooks puts a complete record in place; every forwarder
 * reads the record afresh on its call, so a replacement counts from the next call on. They share
 * one pattern: test the std::function, because calling an empty one throws std::bad_function_call,
 * then call it, otherwise report the hook's name and give a neutral answer. A caller cannot tell
 * that answer from a real one, so the hooks have to be connected before the day rules run.
 */
#include "game/DayLinks.h"

#include <utility>

#include "engine/base/Log.h"

namespace day_links {

namespace daylinks_detail {

// Made on first use, so hooks set before any other static is built are never overwritten.
Hooks& hooks() {
    // Every function starts empty, so a request made before setHooks takes the fallback path.
    static Hooks instance;
    return instance;
}

// The hook name is part of the once-key, as in "day-links-hasMascot", so one missing hook does not
// silence the report of another.
void reportMissing(const char* hook) {
    engine::logOnce(std::string("day-links-") + hook, "Day rules: the \"%s\" hook is not connected", hook);
}

}  // namespace daylinks_detail

// Nothing is merged: a field left empty in the new record disconnects whatever was there before,
// so a caller fills in the whole record first.
void setHooks(Hooks hooks) { daylinks_detail::hooks() = std::move(hooks); }

engine::Scene* makeCounterScene(bool robbed, bool infested) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.makeCounterScene) return hooks.makeCounterScene(robbed, infested);
    daylinks_detail::reportMissing("makeCounterScene");
    return nullptr;
}

engine::Scene* makeNewsScene(const std::vector<NewsEntry>& items) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.makeNewsScene) return hooks.makeNewsScene(items);
    daylinks_detail::reportMissing("makeNewsScene");
    return nullptr;
}

engine::Scene* makeTitleScene() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.makeTitleScene) return hooks.makeTitleScene();
    daylinks_detail::reportMissing("makeTitleScene");
    return nullptr;
}

engine::Scene* makeZenCounterScene() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.makeZenCounterScene) return hooks.makeZenCounterScene();
    daylinks_detail::reportMissing("makeZenCounterScene");
    return nullptr;
}

engine::Scene* makeFadeTransition(const SceneFactory& factory, float duration) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.makeFadeTransition) return hooks.makeFadeTransition(factory, duration);
    daylinks_detail::reportMissing("makeFadeTransition");
    // Without the fade the factory runs right here, before this call returns, not at the moment
    // the screen is black; an empty factory gives nullptr.
    return factory ? factory() : nullptr;
}

void addEventTaskProgress(int kind, int amount) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.addEventTaskProgress) hooks.addEventTaskProgress(kind, amount);
    else daylinks_detail::reportMissing("addEventTaskProgress");
}

void clearRatingChartData() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.clearRatingChartData) hooks.clearRatingChartData();
    else daylinks_detail::reportMissing("clearRatingChartData");
}

void resetVisitCounters() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.resetVisitCounters) hooks.resetVisitCounters();
    else daylinks_detail::reportMissing("resetVisitCounters");
}

void clearVisitList(int list) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.clearVisitList) hooks.clearVisitList(list);
    else daylinks_detail::reportMissing("clearVisitList");
}

bool hasMascot() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.hasMascot) return hooks.hasMascot();
    daylinks_detail::reportMissing("hasMascot");
    return false;
}

int tutorialStep() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.tutorialStep) return hooks.tutorialStep();
    daylinks_detail::reportMissing("tutorialStep");
    return 0;
}

void resetSocialData() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.resetSocialData) hooks.resetSocialData();
    else daylinks_detail::reportMissing("resetSocialData");
}

void loadLeaderboardScores(const std::function<void(bool ok)>& done) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.loadLeaderboardScores) {
        hooks.loadLeaderboardScores(done);
        // The hook now owes the answer; going on would make `done` run a second time, with false.
        return;
    }
    daylinks_detail::reportMissing("loadLeaderboardScores");
    // Runs before this function returns, so a caller must have the state that `done` touches ready
    // beforehand.
    if (done) done(false);
}

LeaderboardData getLeaderboardData() {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.getLeaderboardData) return hooks.getLeaderboardData();
    daylinks_detail::reportMissing("getLeaderboardData");
    return LeaderboardData();
}

void logEventStats(int kind, int fails, int progress, int result, const std::string& storyId) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.logEventStats) {
        hooks.logEventStats(kind, fails, progress, result, storyId);
        return;
    }
    daylinks_detail::reportMissing("logEventStats");
    // Written on every call, unlike the missing-hook report, so each outcome still reaches the
    // log.
    engine::log("Event story %s: kind %d, fails %d, progress %d, result %d", storyId.c_str(), kind, fails, progress,
                result);
}

void scheduleNotificationAt(const std::string& identifier, int32_t number, const std::string& firstText,
                            const std::string& secondText, uint32_t fireTime, const std::string& thirdText) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.scheduleNotificationAt)
        hooks.scheduleNotificationAt(identifier, number, firstText, secondText, fireTime, thirdText);
    else daylinks_detail::reportMissing("scheduleNotificationAt");
}

// Same argument order as scheduleNotificationAt, but the fifth counts seconds from now; the
// integer types convert silently, so a mix-up of the two compiles.
void scheduleNotificationAfter(const std::string& identifier, int32_t number, const std::string& firstText,
                               const std::string& secondText, int32_t delaySeconds, const std::string& thirdText) {
    const Hooks& hooks = daylinks_detail::hooks();
    if (hooks.scheduleNotificationAfter)
        hooks.scheduleNotificationAfter(identifier, number, firstText, secondText, delaySeconds, thirdText);
    else daylinks_detail::reportMissing("scheduleNotificationAfter");
}

}  // namespace day_links
