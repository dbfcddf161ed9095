// The kitchen's story extras: the chapter-3 vial prompt (its dust is DoughDust's), the story sheets the kitchen
// gives back, and the served pizzas' reviews (kept and drawn by ServedZuzuzRecords); the seal cutscene that
// replaces the boxing of a very good pizza is SealCutscene's.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/StoryRunFlags.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "game/reviews/ReviewSystem.h"
#include "ui/VialUseLayer.h"

namespace kitchen_story_detail {
constexpr float kSparkleEvery = 3.0f;
constexpr int kVialPromptZ = 100;
constexpr float kVialPromptFade = 0.2f;

}  // namespace kitchen_story_detail

// ---- the chapter-3 dust --------------------------------------------------------------------------------------

bool KitchenLayer::offerVialPrompt() {
    namespace d = kitchen_story_detail;
    if (vialPromptShown || !StoryRunFlags::getInstance().vialAvailable) return false;
    if (PlayerProfile::getInstance()->getBool("chapter_3_refused_vial_use", false)) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The prompt may outlive the kitchen (the scene changes under it): the kitchen stays until it is answered.
    engine::RefPtr<KitchenLayer> self(this);
    VialUseLayer* prompt = VialUseLayer::create([self](bool use) { self->useVial(use); });
    if (!scene || !prompt) return false;
    vialPromptShown = true;
    prompt->setOpacity(0);
    scene->addChild(prompt, d::kVialPromptZ);
    prompt->runAction(engine::FadeIn::create(d::kVialPromptFade));
    return true;
}

void KitchenLayer::useVial(bool use) {
    namespace d = kitchen_story_detail;
    PlayerProfile::getInstance()->setChapter3VialUsed(use);
    if (!use) return;
    dust_.holdSheet();
    dust_.pour(0);
    dust_.pour(1);
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(d::kSparkleEvery), engine::CallFunc::create([this] { dust_.sparkle(); }), nullptr)));
}

void KitchenLayer::releaseStorySheets() {
    dust_.releaseSheet();
    seal_.releaseSheets();
}

// ---- served pizzas and their reviews ------------------------------------------------------------------------

void KitchenLayer::reviewLastServedZuzuz(int stars, const std::string& reviewerName, int voiceClass, int kind) {
    served_.reviewLast(stars, reviewerName, voiceClass, kind);
}

void KitchenLayer::recordDayReview() { served_.recordDayReview(); }
