#pragma once
// A kitchen host that answers every question with "nothing": no charges, no cursor, no banners, meters at the
// origin. Fixtures derive from it and override only what their tests watch or change.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "kitchen/KitchenDelegate.h"
#include "game/orders/RatingEntry.h"

namespace test_support {

class QuietKitchenDelegate : public KitchenDelegate {
public:
    bool keysOn = true;   // what isKeyboardEnabled answers
    int extraOption = 0;  // what getExtraOption answers (the scene's mode)

    void onToppingsUsed(int, int) override {}
    void onToppingUsed(int) override {}
    void setCursor(int, int) override {}
    void onZuzuzFinished(std::vector<RatingEntry>) override {}
    void addFunds(int) override {}
    int getCursorKind() override { return 0; }
    bool canShowKitchenHints() override { return false; }
    void onZuzuzBoxed(bool) override {}
    void enterKitchenMode() override {}
    void leaveKitchenMode() override {}
    void showDialogBanner(std::string) override {}
    void hideDialogBanner() override {}
    void showMoneyMeter() override {}
    void showCoinMeter() override {}
    void hideMoneyMeter() override {}
    void hideCoinMeter() override {}
    void showRedArrow() override {}
    void hideRedArrow() override {}
    void unlockKitchenInput() override {}
    void resetKitchenFlags() override {}
    engine::Vec2 getMeterPositionA() override { return engine::Vec2::ZERO; }
    engine::Vec2 getMoneyMeterPosition() override { return engine::Vec2::ZERO; }
    engine::Vec2 getMeterPositionB() override { return engine::Vec2::ZERO; }
    void shakeEventProp() override {}
    void onDeliveryBoxClosed(bool) override {}
    bool isKeyboardEnabled() override { return keysOn; }
    int getExtraOption() override { return extraOption; }
};

}  // namespace test_support
