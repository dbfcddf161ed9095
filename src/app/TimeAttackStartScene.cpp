#include "app/TimeAttackStartScene.h"

#include "core/PlayerProfile.h"
#include "counter/RecurringEventCounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "kitchen/KitchenHostScene.h"
#include "title/IntroLayer.h"

namespace timeattack_start_detail {
constexpr int32_t kDay = 5;
constexpr int kFirstSession = 0;
}  // namespace timeattack_start_detail

engine::Scene* createTimeAttackStartScene() {
    namespace d = timeattack_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setRecurringEventSessionUsed(1);
    profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, true, false);
    KitchenHostScene::giveStartingKit();
    engine::Scene* title = IntroLayer::createScene();
    if (!title) return nullptr;
    // The session goes over the title on the first frame, as the title's own event popup would push it.
    title->scheduleOnce(
        [](float) {
            if (engine::Scene* session = RecurringEventCounterLayer::createScene(d::kFirstSession, true))
                engine::Director::getInstance()->pushScene(session);
        },
        0.0f, "open_time_attack_session");
    return title;
}
