// The sealing dough's failure, shared by Keh's shop and the arena: the popup whose Okay fades to black and plays
// the day again from its start.
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/money/DayLedger.h"
#include "story/VisitingScene.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"

namespace visiting_scene_failure_detail {
// The popup and the black curtain share this z. The curtain is added later, so it draws over the
// popup by order of adding.
constexpr int kFailureZ = 1000;
constexpr float kRestartFadeSeconds = 1.8f;
}  // namespace visiting_scene_failure_detail

void VisitingScene::showDoughFailurePopup() {
    namespace d = visiting_scene_failure_detail;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("sealingFailedPopup");
    popup->hideCloseButton();
    CSVManager* tables = CSVManager::getInstance();
    popup->setTitle(tables->getPopupLine("chapter5_fail_dough_popup_title"));
    popup->addText(engine::TextHAlignment::CENTER, tables->getPopupLine("chapter5_fail_dough_popup_body"));
    engine::Sprite* picture = engine::Sprite::create("sealing_fail.ccz");
    if (picture) {
        picture->setCascadeOpacityEnabled(true);
        popup->addContentNode(picture);
        // The popup is kept at least twice as wide as the picture, so a picture 300 wide asks for
        // 600. This has to be set before layout() runs.
        popup->minimumWidth = static_cast<int>(2 * picture->getContentSize().width);
    }
    popup->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    // Okay starts a curtain at zero opacity, and only when its fade has ended does restartDay()
    // run, so the scene changes behind full black.
    popup->addGreenButton(I18N::translate("Okay", "default"), [this, popup] {
        engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
        black->setName("restartCurtain");
        addChild(black, d::kFailureZ);
        black->runAction(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeIn::create(d::kRestartFadeSeconds)),
                                     engine::CallFunc::create([this] { restartDay(); })));
        // The close button is hidden from the player but still serves as the way to dismiss the
        // popup from code.
        if (AdvButton* close = popup->getCloseButton()) close->performClick();
    });
    popup->layout();
    addChild(popup, d::kFailureZ);
}

void VisitingScene::restartDay() {
    // Another press of Okay would add a second curtain with its own callback, so later calls end
    // here and the day restarts once.
    if (restarting_) return;
    restarting_ = true;
    // The day is played again from its start: what it booked so far goes, the failures stay counted.
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The running session must be ended before the new one begins, so that the replayed day books
    // into a fresh session.
    profile->endProvisionalSession(false);
    profile->beginProvisionalSession();
    // The visit sits on top of other scenes, so the stack is emptied down to its root before the
    // counter scene is opened. From here on the code uses only singletons and locals, no member of
    // this scene.
    engine::Director::getInstance()->popToRootScene();
    GameManager* game = GameManager::getInstance();
    const DayReceipt& receipt = DayLedger::getInstance().receipt();
    DayScenes(*game, *PlayerProfile::getInstance()).goToCounterScene(receipt.breakinDay, receipt.infestationDay);
}
