#pragma once
// The tablet lying on the shop's counter, in the case the player chose. It shakes and its task badge blinks
// while something new waits in the tablet's apps, it bounces whenever a daily quest moves on, some cases play
// a little animation of their own, and a tap opens the tablet app through the scene that hosts it.
//
// The shop view builds it with the counter props (and anew for a case change or a case preview), places it on
// the counter and makes it tappable while the "MyPad" upgrade is on; the counter hands itself in as the host.
// The tablet keeps no game state: the quests, badges and case live in the profile and the rules, and the
// tablet never saves anything. It holds its case's sprite sheet while it lives.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine
class ShopInteriorController;
class TabletHost;

class CounterQuestTablet : public engine::Node {
public:
    // `eventStoryMode`: the castle night's tablet, whose badge only tells of new event stories. A live shop's
    // tablet refills the daily-quest slots left empty; a look-only shop's (or one without a shop) never does.
    static CounterQuestTablet* create(ShopInteriorController* owner, bool eventStoryMode, const std::string& caseName);
    ~CounterQuestTablet() override;

    // Shows the tablet and says whether a tap opens the app.
    void setTappable(bool tappable);
    bool isTappable() const { return tappable_; }
    // Opens the app on a page through the host; then taps rest for half a second. Nothing without a host.
    void openTablet(const std::string& page);
    // Recomputes the badge, the shake, the quest bounce and the case's animation.
    void refresh();
    // The story timeline straight away (the shop's "OPEN_MYPAD_EVENTS"); nothing, said once, without a host.
    void openTimeline();

    void setHost(TabletHost* host) { host_ = host; }
    TabletHost* getHost() const { return host_; }

    // ---- what the shop and the tests read ----
    const std::string& getCaseName() const { return caseName_; }
    engine::Sprite* getDevice() const { return device_; }
    engine::Sprite* getBadge() const { return badge_; }
    engine::Sprite* getCover() const { return cover_; }
    engine::Sprite* getCaseAnimation() const { return caseAnimation_; }
    const std::vector<engine::Sprite*>& getNotes() const { return notes_; }
    bool isEventStoryMode() const { return eventStoryMode_; }
    // The shake and the badge's blink run (news waits).
    bool isAlerting() const;

    // A case's own looping animation: frames, the delay between them and the rest after each run.
    struct CaseAnimation {
        const char* caseName;
        float pause;
        float frameDelay;
        int frames;
    };
    // The case's animation; null for a case without one.
    static const CaseAnimation* caseAnimationFor(const std::string& caseName);

    static constexpr float kTapRest = 0.5f;
    static constexpr int kTimelineTutorialStep = 88;

protected:
    CounterQuestTablet() = default;
    bool initTablet(ShopInteriorController* owner, bool eventStoryMode, const std::string& caseName);

private:
    void refillEmptyQuestSlots();
    std::vector<uint32_t> questAmounts() const;
    void startAlert();
    void startNotes();
    void stopNotes();
    void flyNote(size_t index);
    void resetNote(engine::Sprite* note);
    void startCaseAnimation();

    TabletHost* host_ = nullptr;
    engine::Sprite* device_ = nullptr;
    engine::Sprite* caseAnimation_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Sprite* cover_ = nullptr;
    engine::LayerColor* touchArea_ = nullptr;
    bool tappable_ = false;
    bool eventStoryMode_ = false;
    std::vector<engine::Sprite*> notes_;
    std::vector<uint32_t> questSnapshot_;
    std::string caseName_;
    bool deviceSheetHeld_ = false;  // the plain device's sheet, under every case
    std::string caseFolder_;
    engine::Size deviceFrameSize_;
};
