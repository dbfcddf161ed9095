#pragma once
// The oven booster offer the kitchen opens from the button on the oven's speed timer: an illustration, a line
// about the boost, one action button and the gem and money meters. Without booster coins the button pays
// 7.00 in funds; with at least one coin it spends a coin instead (and says how many are left). The popup
// charges nothing itself: when it closes it reports the player's choice to the kitchen, which applies it
// (0 closed without choosing, 1 pay with funds, 3 use a booster coin).
//
// Always shown in a scene of its own (createScene), over a background node the kitchen provides; closing
// pops that scene. The kitchen opens no second one while liveCount() is above 0.
#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class OilOvenLayer : public PopupView {
public:
    using ResultCallback = std::function<void(int32_t result)>;

    // What the pay button charges, in funds (hundredths of the money unit), and the boost's length in seconds
    // that the body text names.
    static constexpr int32_t PRICE = 700;
    static constexpr int32_t BOOST_SECONDS = 120;
    static constexpr const char* SIZE_FRAME = "ui/frames/oiloven_frame";
    static constexpr const char* ILLUSTRATION = "oilbooster_illustration.ccz";

    enum Result : int32_t { CLOSED = 0, PAY_FUNDS = 1, USE_COIN = 3 };

    // A scene holding the popup (marked as shown in a scene of its own); null when the popup cannot be made.
    static engine::Scene* createScene(engine::Node* background, const ResultCallback& onResult,
                                      const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition);
    // Null when the window cannot be made.
    static OilOvenLayer* create(engine::Node* background, const ResultCallback& onResult,
                                const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition);
    using PopupView::init;
    virtual bool initWithOptions(engine::Node* background, const ResultCallback& onResult,
                                 const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition);

    // Reports `result` to the kitchen.
    void onPopupClosed() override;

    // How many oven booster popups exist now.
    static int32_t liveCount() { return liveCount_; }
    ~OilOvenLayer() override { --liveCount_; }

    int32_t getResult() const { return result; }
    AdvButton* getPayButton() const { return payButton_.get(); }
    AdvButton* getCoinButton() const { return coinButton_.get(); }

protected:
    OilOvenLayer() { ++liveCount_; }
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    AdvButton* makeButton(const engine::Vec2& position);
    void onPayReleased();
    void onCoinReleased();

    engine::RefPtr<engine::Node> background;
    int32_t result = CLOSED;
    ResultCallback onResult;
    engine::RefPtr<AdvButton> payButton_;
    engine::RefPtr<AdvButton> coinButton_;
    static inline int32_t liveCount_ = 0;
};
