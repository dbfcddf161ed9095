/*
 * Makes a scene holding a base layer and an introduction popup whose one visible button leads on
 * to the event's own popup. Text, picture and button are added first, then laid out, and the popup
 * joins the scene last.
 */
#include "counter/ThreeDayIntroScene.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/ThreeDayEvent.h"
#include "ui/AdvButton.h"
#include "ui/BaseScene.h"
#include "ui/CustomizedPopupLayer.h"

engine::Scene* makeThreeDayIntroScene(const engine::Vec2& gemMeterAt, const engine::Vec2& moneyMeterAt) {
    engine::Scene* scene = engine::Scene::create();
    BaseScene* base = BaseScene::create();
    CustomizedPopupLayer* intro = CustomizedPopupLayer::create();
    if (!scene || !base || !intro) return nullptr;
    scene->addChild(base);
    base->resetMouseCursor();

    const CSVManager* lines = CSVManager::getInstance();
    intro->setName("threeDayIntro");
    intro->setTitle(lines->getPopupLine("3day_event_title_new"));
    // The picture is optional; without it the popup holds its text and button.
    if (engine::Sprite* picture = engine::Sprite::create("three_day_event_start.ccz")) {
        picture->setName("threeDayPicture");
        intro->addContentNode(picture);
    }
    intro->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("3day_event_description_new"));
    intro->hideCloseButton();
    intro->addGreenButton(I18N::translate("Okay!", "Title for button in popup"),
                          [gemMeterAt, moneyMeterAt, intro, scene] {
                              // The event's own popup takes over the scene (closing it pops the scene); the introduction fades out
                              // beneath it.
                              if (ThreeDayEvent* event = ThreeDayEvent::create(gemMeterAt, moneyMeterAt)) {
                                  // Set before the event joins the scene, so it already holds when
                                  // the event enters.
                                  event->shownAsScene = true;
                                  scene->addChild(event, 1);
                              } else {
                                  // Without the event's popup nothing would be left to close the
                                  // scene, so it is popped here.
                                  engine::Director::getInstance()->popScene();
                              }
                              // The hidden close button is clicked from code, so the introduction
                              // leaves by its normal closing path.
                              if (AdvButton* close = intro->getCloseButton()) close->performClick();
                          });
    // Comes after the contents are added, since it has to place them.
    intro->layout();
    scene->addChild(intro, 0);
    return scene;
}
