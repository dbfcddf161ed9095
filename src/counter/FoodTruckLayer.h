#pragma once
// The summer event's food truck on the beach: one numbered session of the event served at the truck's counter,
// from 5:30 to 7:30 in the evening. The customers are the visit rows tagged "bonfyre_fest" whose day column is
// the session's number; each is served under the event session rules (EventCounterLayer, EventCounterSession:
// pass mark 75, retries for gems). Beside the order the player can shave a bowl of ice at the truck's machine
// and drag it onto the customer for hearts (it changes nothing in the score or the money).
//
// The summer hub opens it through screen_links::makeFoodTruckScene, replacing itself. Everything the session
// changes runs in a provisional profile session opened at set-up (with the "last_day.dat" snapshot): finishing
// or leaving commits it and fades to the night scene on its toppings tab; quitting drops it and goes to the
// title.
#include <vector>

#include "counter/EventCounterLayer.h"

class FoodTruckLayer : public EventCounterLayer {
public:
    static constexpr uint32_t kKitchenOptions = 0x19481;
    static constexpr int kSceneKind = 3;
    static constexpr float kPatienceSpeed = 1.5f;
    // The night scene's entry flags after a session: from the caller, no settlement.
    static constexpr int kNightFlags = 34;
    // Analytics result codes.
    static constexpr int kFinished = 1;
    static constexpr int kLeft = 2;
    static constexpr int kQuit = 3;

    // A new scene for session `session` (0-based); `stages` are kept as given. Null (logged once) for a session
    // without customers.
    static engine::Scene* createScene(const std::vector<int>& stages, int session);
    static FoodTruckLayer* create(const std::vector<int>& stages, int session);
    bool initWithSession(int session, const std::vector<int>& stages);
    ~FoodTruckLayer() override;

    const std::vector<int>& getStages() const { return stages_; }
    int getExtraOption() override { return kSceneKind; }

protected:
    FoodTruckLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    float patienceSpeed() const override { return kPatienceSpeed; }
    std::string clockText(float elapsed) const override;
    ShopInteriorController* buildVenue() override;
    void buildVenueKitchen() override;
    HudLook hudLook() const override;
    void onPizzasReported(const std::vector<RatingEntry>& ratings) override;
    void onVisitBookkeeping() override;
    void takeGems(int amount) override;
    void restartAfterRetry(Character* customer) override;
    void onLeaveChosen() override;
    void endSession(bool stop) override;
    void quitSession() override;
    bool venueTouchBegan(engine::Touch* touch) override;
    bool venueTouchMoved(engine::Touch* touch) override;
    bool venueTouchEnded(engine::Touch* touch) override;

private:
    bool init(const std::vector<int>& stages, int session) { return initWithSession(session, stages); }
    void logSession(int code) const;

    std::vector<int> stages_;
    // The bowl's touch: none, the machine tapped, or the bowl in hand.
    enum class IceTouch { None, Machine, Bowl };
    IceTouch iceTouch_ = IceTouch::None;
    engine::Vec2 iceTouchStart_;
    bool iceDragged_ = false;
    bool provisionalOpen_ = false;
};
