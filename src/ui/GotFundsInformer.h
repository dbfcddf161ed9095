#pragma once
// A currency gift handed over as a closed pizza box: the screen dims, the box wobbles, and the first tap
// opens its lid on "You just got:", the currency's icon and the amount; 1.5 s later the amount flies into
// the overlay's own gem or money meter, which counts up to the balance. The overlay fades and removes
// itself 4.3 s after the tap, and runs `onClosed` when it is destroyed. Every touch on it is swallowed.
//
// The gift has already been booked by the giver: the overlay only shows it. A meter position of (0, 0)
// makes no meter of that kind. Currencies: "PG" gems, "VM" money, "WM" winter candy and "PC" coins (the
// last two fly nowhere).
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class CoinMeter;
class MoneyMeter;

class GotFundsInformer : public engine::Node {
public:
    static constexpr const char* SHEET = "pizzabox_gotfunds";
    static constexpr float kFlyAfter = 1.5f;
    static constexpr float kGoneAfter = 4.3f;

    static GotFundsInformer* create(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos,
                                    const std::string& currency, int amount, const std::function<void()>& onClosed);
    virtual bool initWithFunds(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos,
                               const std::string& currency, int amount, const std::function<void()>& onClosed);
    ~GotFundsInformer() override;

    bool isOpened() const { return opened_; }
    CoinMeter* getGemMeter() const { return gemMeter_.get(); }
    MoneyMeter* getMoneyMeter() const { return moneyMeter_.get(); }

protected:
    GotFundsInformer() = default;

private:
    void build(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos);
    void open();
    void fly();

    bool opened_ = false;
    bool sheetLoaded_ = false;
    engine::RefPtr<engine::Sprite> box_;
    engine::RefPtr<engine::Sprite> lid_;
    engine::RefPtr<engine::Sprite> icon_;
    engine::RefPtr<CoinMeter> gemMeter_;
    engine::RefPtr<MoneyMeter> moneyMeter_;
    std::string currency_;
    int amount_ = 0;
    std::function<void()> onClosed_;
};
