#include "story/SceneRevovureShop.h"

#include <cstdio>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/LocalizedFormat.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/achievements/AchievementSystem.h"
#include "game/SheetHolds.h"
#include "game/story/VisitStay.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/story/Chapter5Progress.h"

namespace scene_revovure_shop_detail {

constexpr const char* kShopSheet = "RevovureShopSprites";
constexpr const char* kSeedBagEvidence = "zucchini_seed_bag";
constexpr const char* kPhotoEvidence = "photo_revovure";
constexpr const char* kSearchedKey = "CH5_REVOVURE_VISIT_INTERACTABLE";
constexpr int kPhotoStepBefore = 400000;
constexpr int kPhotoStepAfterBag = 400100;
constexpr int kBoxOpen = 2;
// The item that lies inside the box.
constexpr int kItemInBox = 3;
constexpr int kShopVisitStep = 124;

}  // namespace scene_revovure_shop_detail

engine::Scene* SceneRevovureShop::createScene(const std::string& visitId, bool investigationVisit) {
    engine::Scene* scene = engine::Scene::create();
    if (SceneRevovureShop* shop = create(visitId, investigationVisit)) scene->addChild(shop);
    return scene;
}

SceneRevovureShop* SceneRevovureShop::create(const std::string& visitId, bool investigationVisit) {
    return engine::autoreleaseIfInit(new SceneRevovureShop(), [&](SceneRevovureShop* shop) {
        return shop->VisitingScene::init(visitId, investigationVisit);
    });
}

SceneRevovureShop::~SceneRevovureShop() {
    if (shopListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shopListener_);
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(scene_revovure_shop_detail::kShopSheet);
}

void SceneRevovureShop::buildScene() {
    namespace d = scene_revovure_shop_detail;
    setName("revovureShop");
    SheetHolds* holds = SheetHolds::getInstance();
    holds->load(d::kShopSheet);

    buildTallPicture("scene_revovure_shop_background.ccz", 0.8f);
    const engine::Size picture = background_->getContentSize();

    for (const char* sheet : {"Revovure", "Revovure_Full"}) {
        holds->load(sheet);
        extraSheets.push_back(sheet);
    }
    showFullBodyFigure(0.0f, nullptr);

    foreground_ = engine::Sprite::create("scene_revovure_shop_foreground.ccz");
    if (foreground_) {
        foreground_->setName("shopForeground");
        foreground_->setPosition(picture.width / 2, picture.height / 2);
        background_->addChild(foreground_, 3);
    }

    PlayerProfile* profile = PlayerProfile::getInstance();
    seedBag_ = engine::Sprite::createWithSpriteFrameName("RevovureShopSprites/zucchini_seedbag");
    if (!seedBag_) seedBag_ = engine::Sprite::create();
    seedBag_->setName("seedBag");
    seedBag_->setPosition(0.238f * picture.width, 0.646f * picture.height);
    seedBag_->setVisible(false);
    background_->addChild(seedBag_, 6);
    if (profile->getCh5EvidenceStep(d::kSeedBagEvidence) == -1 && profile->isCh5EvidenceHighlight(d::kSeedBagEvidence))
        sparkle_ = addGoldenSparkle(seedBag_, 2.0f, 2.0f);

    if (engine::Sprite* fire = engine::Sprite::createWithSpriteFrameName("RevovureShopSprites/fire01")) {
        fire->setName("fire");
        fire->setPosition(0.408f * picture.width, 0.649f * picture.height);
        background_->addChild(fire, 0);
        loopFrames(fire, knownFrames("RevovureShopSprites/fire", 1, 3, true, false), 0.2f);
    }
    if (engine::Sprite* smoke = engine::Sprite::createWithSpriteFrameName("RevovureShopSprites/smoke01")) {
        smoke->setName("smoke");
        smoke->setPosition(0.228f * picture.width, 0.961f * picture.height);
        background_->addChild(smoke, 0);
        loopFrames(smoke, knownFrames("RevovureShopSprites/smoke", 1, 3, true, false), 0.5f);
    }

    hotspots_ = addItemHotspots("Revovure");

    box_ = engine::Sprite::createWithSpriteFrameName("RevovureShopSprites/box_close");
    if (!box_) box_ = engine::Sprite::create();
    box_->setName("box");
    box_->setPosition(0.217f * picture.width, 0.61f * picture.height);
    background_->addChild(box_, 5);

    shopListener_ = engine::EventListenerTouchOneByOne::create();
    shopListener_->setSwallowTouches(true);
    shopListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onShopTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(shopListener_, this);

    scheduleOnce([this](float) { openingCheck(); }, 0.01f, "revovure-shop-tutorial");
    visits::resetStayPrice();
    AudioManager::getInstance()->playMusic("Audio/Revovure Theme");
}

void SceneRevovureShop::openingCheck() {
    namespace d = scene_revovure_shop_detail;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == d::kShopVisitStep) {
        tutorial->nextStep();
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getBool(d::kSearchedKey, false) || !investigationVisit_) return;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("searchPermitted");
    CSVManager* tables = CSVManager::getInstance();
    popup->addText(engine::TextHAlignment::CENTER, formatLocalized(tables->getMiscLine("search_shop_permitted"),
                                                                   tables->getCh5CharacterInfo("revovure").text1));
    popup->addGreenButton(I18N::translateNoComment("Okay!"), [popup] {
        if (AdvButton* close = popup->getCloseButton()) close->performClick();
    });
    engine::SpriteFrame* giftbox =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/frames/frame_giftbox");
    popup->minimumWidth = giftbox ? static_cast<int>(0.8f * giftbox->getOriginalSize().width) : 0;
    popup->layout();
    addChild(popup, 1000);
    profile->setBool(d::kSearchedKey, true, false);
}

void SceneRevovureShop::showFullBodyFigure(float duration, const std::function<void()>& done) {
    showStandingFigure("Revovure_Full", engine::Vec2(0.467f, 0.506f), 3, duration, done);
}

void SceneRevovureShop::hideFullBodyFigure(float duration, const std::function<void()>& done) {
    hideStandingFigure(duration, done);
}

void SceneRevovureShop::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Revovure");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

void SceneRevovureShop::onVisitTimeUp() { playTimeUp("ch5_revovure_leave2_1"); }

void SceneRevovureShop::tryToStay() {
    if (gemMeter_) gemMeter_->refresh(0.0f);
    say(dialogueFigure_, "ch5_revovure_stay_1");
}

void SceneRevovureShop::showShopVisitHint() { pointTutorialAtStandingFigure(0.0f); }

bool SceneRevovureShop::onShopTouch(engine::Touch* touch) {
    namespace d = scene_revovure_shop_detail;
    if (!investigationVisit_ || busy_ != kIdle) return false;
    auto holds = [touch](engine::Node* node) { return touchHits(node, touch); };
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool boxOpen = box_->getTag() == d::kBoxOpen;
    if (holds(box_) && !boxOpen) {
        if (engine::SpriteFrame* open =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("RevovureShopSprites/box_open"))
            box_->setSpriteFrame(open);
        box_->setTag(d::kBoxOpen);
        if (profile->getCh5EvidenceStep(d::kSeedBagEvidence) == -1) seedBag_->setVisible(true);
        return true;
    }
    for (engine::Node* spot : hotspots_) {
        if (!holds(spot)) continue;
        // The item in the box cannot be reached while the box is shut.
        if (spot->getTag() == d::kItemInBox && !boxOpen) continue;
        Chapter5Progress(*PlayerProfile::getInstance()).collectItem(spot->getTag(), nullptr, "revovure");
        return true;
    }
    if (holds(seedBag_)) {
        if (Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence(d::kSeedBagEvidence))
            AchievementSystem::getInstance()->addStat(1, true, "total_revovure");
        if (profile->getCh5EvidenceStep(d::kPhotoEvidence) < d::kPhotoStepBefore)
            profile->setCh5EvidenceStep(d::kPhotoStepAfterBag, d::kPhotoEvidence);
        seedBag_->setVisible(false);
        if (sparkle_) sparkle_->setVisible(false);
        return true;
    }
    // The host is for talking to: a tap on him is never a missed tap.
    if (isOnFullBodyFigure(touch)) return false;
    applyMissedTapPenalty();
    return false;
}
