#pragma once
// A Halloween night at the castle: the night's guests served at the castle's counter from 10 to 11 at night.
// The visit rows tagged "dracula_castle" whose day column is the night's number are its guests: first the
// intro guests ("pre" rows: never judged, not counted), then the night's own guests ("day" rows), under the
// event session rules (EventCounterLayer, EventCounterSession: pass mark 92). The night's row of
// "halloween2021.csv" sets its challenge: none, wheat dough, double bake, impatient guests (their patience runs
// from the first guest and shows as a percentage) or a countdown (out of time sells 120 s more for 2 gems).
//
// The Halloween map pushes it through screen_links::makeCastleNightScene under its bats; at the end it dispatches
// "PLAY_BGM" and pops itself under the bats again. It opens no provisional session and saves nothing itself: a
// won night is marked "2" in the profile's active and main storage.
#include <vector>

#include "counter/EventCounterLayer.h"
#include "game/events/EventCounterSession.h"

class DraculaCastleLayer : public EventCounterLayer {
public:
    static constexpr uint32_t kKitchenOptions = 0x15C45;
    static constexpr int kSceneKind = 1;
    static constexpr float kPatienceSpeed = 2.0f;
    static constexpr int kCounterItemId = 71;
    // Nights past the pumpkins' count are never marked.
    static constexpr int kMarkedNights = 14;
    enum Mode : int { kNoChallenge = 0, kWheat = 1, kDoubleBake = 2, kImpatient = 3, kCountdown = 4 };

    // A new scene for night `night` (0-based); `list` is kept as given. Null (logged once) for a night outside the
    // night table or without guests: the map stays.
    static engine::Scene* createScene(const std::vector<int>& list, int night);
    static DraculaCastleLayer* create(const std::vector<int>& list, int night);
    bool initWithNight(int night, const std::vector<int>& list);
    ~DraculaCastleLayer() override;

    // The time label's text and the "PM" after it (left out on a 24-hour clock).
    std::string getClockText() const;
    int getMode() const { return mode_; }
    const EventCounterSession::Countdown& getCountdown() const { return countdown_; }
    void update(float dt) override;
    // Pops the castle under the bats; "PLAY_BGM" first.
    void endNight();
    // Out of time: 120 s more for 2 gems, or leave.
    void showOutOfTimePopup();
    void buyExtraTime();

    int getExtraOption() override { return kSceneKind; }
    bool isEventCounter() override { return true; }
    void onMoodChanged(int mood) override;
    void showDecorRewardPopup(const DecorItemInfo& item) override;
    // The challenge panel slides down into view.
    void startDraculaChallenge() override;

protected:
    DraculaCastleLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    float patienceSpeed() const override { return kPatienceSpeed; }
    std::string clockText(float elapsed) const override;
    ShopInteriorController* buildVenue() override;
    void buildVenueKitchen() override;
    HudLook hudLook() const override;
    void onVisitTaken(bool sessionVisit) override;
    void onCustomerPassed(bool sessionVisit) override;
    void takeGems(int amount) override;
    void restartAfterRetry(Character* customer) override;
    void decorateRetryPopup(CustomizedPopupLayer* popup) override;
    void endSession(bool stop) override;
    void quitSession() override;
    void updateTimeDisplay(float dt) override;
    // The bubble ends left of the fireplace, so the fire burns in view while a guest talks.
    void fitBubbleRect(Character* customer) override;

private:
    bool init(const std::vector<int>& list, int night) { return initWithNight(night, list); }
    void buildChallengeHud();

    std::vector<int> list_;
    int mode_ = kNoChallenge;
    EventCounterSession::Countdown countdown_;
    engine::Sprite* happinessFrame_ = nullptr;
    engine::Sprite* happinessFace_ = nullptr;
    engine::Label* happinessLabel_ = nullptr;
    AdvButton* challengePanel_ = nullptr;
    engine::RefPtr<CustomizedPopupLayer> outOfTimePopup_;
    bool skinsSwapped_ = false;
    bool challengeShown_ = false;
    bool nightEnding_ = false;
};
