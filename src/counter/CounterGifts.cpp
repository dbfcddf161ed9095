// The pizza contest's prize at the counter (the other gifts are CounterGiftPopups').
#include "counter/CounterLayer.h"
#include "core/PlayerProfile.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/money/DayLedger.h"

namespace countergifts_detail {
// The contest prize: money (not multiplied) and two decorations.
constexpr int kContestPrize = 20000;
constexpr int32_t kContestDecorations[] = {116, 117};
}  // namespace countergifts_detail

void CounterLayer::showPaloozaReward() {
    namespace d = countergifts_detail;
    auto collect = [this] {
        ledger().takeOtherIncome(d::kContestPrize);
        hud_.refreshMoneyMeter();
        if (shopInterior) shopInterior->playTipJarEffect(d::kContestPrize, false);
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (int32_t id : d::kContestDecorations) profile->unlockDecor(id, WriteMode::Active);
    };
    // The prize is collected on the popup's Claim; a popup that cannot be shown still pays it.
    if (engine::Scene* scene = screen_links::call(&screen_links::Slots::paloozaWinScene, captureScreen(), collect))
        engine::Director::getInstance()->pushScene(scene);
    else collect();
}
