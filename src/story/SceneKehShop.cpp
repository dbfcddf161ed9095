/*
 * Builds the shop's picture in layers and handles taps on the curtain, the hidden items and the
 * chain mock-up. buildScene first settles which visit id is played, then loads the sheets, places
 * the sprites, and has the kitchen and the ticket button built. The curtain's tag holds its state:
 * onShopTouch reads it to decide whether a tap opens the curtain, is merely absorbed or reaches
 * what lies there, and openCurtain moves it forward.
 */
#include "story/SceneKehShop.h"

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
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
#include "game/story/SealingSession.h"
#include "game/story/VisitStay.h"
#include "ui/CoinMeter.h"
#include "game/story/Chapter5Progress.h"

namespace scene_keh_shop_detail {

constexpr const char* kShopSheet = "KehShopSprites";
constexpr const char* kCounterSheet = "Counter Sprites";
constexpr const char* kMockupEvidence = "zuzuz_chain_mockup";
constexpr const char* kPhotoEvidence = "photo_keh";
constexpr int kPhotoStepAfterMockup = 131210;
// These are tag values on the curtain sprite. A curtain with neither tag is still closed.
constexpr int kCurtainOpening = 1;
constexpr int kCurtainOpen = 2;
constexpr float kCurtainFrameSeconds = 0.1f;
constexpr float kSmokeFrameSeconds = 0.2f;
// The counter in front of Keh is drawn as a band of the shop's picture: its middle lies this share of the
// picture's height below the top. A band, not a second full-size picture, so the large-screen art stays small.
constexpr float kCounterBandMiddle = 770.0f / 1950.0f;

}  // namespace scene_keh_shop_detail

engine::Scene* SceneKehShop::createScene(const std::string& visitId, bool investigationVisit) {
    engine::Scene* scene = engine::Scene::create();
    if (SceneKehShop* shop = create(visitId, investigationVisit)) scene->addChild(shop);
    return scene;
}

SceneKehShop* SceneKehShop::create(const std::string& visitId, bool investigationVisit) {
    return engine::autoreleaseIfInit(
        new SceneKehShop(), [&](SceneKehShop* shop) { return shop->VisitingScene::init(visitId, investigationVisit); });
}

// Takes the listener, whose callback captures this, off the dispatcher and releases the two sheets
// loaded under the shop's own names. Keh's figure sheets were entered in extraSheets and are not
// released here.
SceneKehShop::~SceneKehShop() {
    namespace d = scene_keh_shop_detail;
    if (shopListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shopListener_);
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) {
        holds->unload(d::kShopSheet);
        holds->unload(d::kCounterSheet);
    }
}

void SceneKehShop::buildScene() {
    namespace d = scene_keh_shop_detail;
    setName("kehShop");
    // Done before the rest because visitDefinition looks the visit up by visitId_; from here on
    // the id chosen for the number of failures is the one in use.
    visitId_ = sealing::visitIdForFailures(visitId_, sealing::failureCount());
    SheetHolds* holds = SheetHolds::getInstance();
    holds->load(d::kShopSheet);
    holds->load(d::kCounterSheet);
    for (const char* sheet : {"Keh", "Keh_Full"}) {
        holds->load(sheet);
        extraSheets.push_back(sheet);
    }

    // Gives background_, whose size turns the fractions below into positions and which carries the
    // shop's sprites.
    buildTallPicture("scene_keh_shop_background.ccz", 0.85f);
    const engine::Size picture = background_->getContentSize();

    showFullBodyFigure(0.0f, nullptr);

    foreground_ = engine::Sprite::create("scene_keh_shop_foreground.ccz");
    if (foreground_) {
        foreground_->setName("shopForeground");
        // Heights count from the bottom while the band's middle is measured from the top, hence
        // the 1 minus. In a picture 1950 high the band's centre lies at 1950 - 770 = 1180.
        foreground_->setPosition(picture.width / 2, (1.0f - d::kCounterBandMiddle) * picture.height);
        background_->addChild(foreground_, 5);
    }

    PlayerProfile* profile = PlayerProfile::getInstance();
    mockup_ = engine::Sprite::createWithSpriteFrameName("KehShopSprites/zuzuz_chain_mockup");
    // An empty sprite stands in when the frame is not found, so the calls below and the touch code
    // have an object to work on. The curtain is treated the same way.
    if (!mockup_) mockup_ = engine::Sprite::create();
    mockup_->setName("chainMockup");
    mockup_->setPosition(0.496f * picture.width, 0.758f * picture.height);
    background_->addChild(mockup_, 1);
    // The mock-up can be found only while its evidence step is -1. The sparkle is added under the
    // same condition, so highlight_ may stay null.
    mockup_->setVisible(profile->getCh5EvidenceStep(d::kMockupEvidence) == -1);
    if (mockup_->isVisible() && profile->isCh5EvidenceHighlight(d::kMockupEvidence))
        highlight_ = addGoldenSparkle(mockup_, 2.0f, 2.0f);

    engine::Sprite* smoke = engine::Sprite::createWithSpriteFrameName("KehShopSprites/sauce_smoke01");
    if (smoke) {
        smoke->setName("sauceSmoke");
        smoke->setPosition(0.47f * picture.width, 0.722f * picture.height);
        background_->addChild(smoke);
        loopFrames(smoke, knownFrames("KehShopSprites/sauce_smoke", 1, 7, true, false), d::kSmokeFrameSeconds);
    }

    curtain_ = engine::Sprite::createWithSpriteFrameName("KehShopSprites/curtain01");
    if (!curtain_) curtain_ = engine::Sprite::create();
    curtain_->setName("curtain");
    curtain_->setPosition(0.561f * picture.width, 0.717f * picture.height);
    // Layer 3 puts the curtain over the mock-up (1) but behind Keh (4) and the counter (5).
    background_->addChild(curtain_, 3);

    buildKitchen();

    hotspots_ = addItemHotspots("Keh");

    shopListener_ = engine::EventListenerTouchOneByOne::create();
    // A tap that onShopTouch answers with true is kept from the listeners behind this one; a false
    // lets it travel on.
    shopListener_->setSwallowTouches(true);
    shopListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onShopTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(shopListener_, this);

    buildTicketButton();
    visits::resetStayPrice();
    AudioManager::getInstance()->playMusic("Audio/KehTheme");
}

void SceneKehShop::showFullBodyFigure(float duration, const std::function<void()>& done) {
    showStandingFigure("Keh_Full", engine::Vec2(0.568f, 0.595f), 4, duration, done);
}

void SceneKehShop::hideFullBodyFigure(float duration, const std::function<void()>& done) {
    hideStandingFigure(duration, done);
}

// Keeps a figure that already exists, so repeated calls add no second one, and gives up quietly
// when none could be made.
void SceneKehShop::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Keh");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

VisitDefinition SceneKehShop::visitDefinition() const { return sealing::findSessionVisit(visitId_); }

void SceneKehShop::onVisitTimeUp() { playTimeUp("ch5_keh_leave2_1"); }

void SceneKehShop::tryToStay() {
    if (gemMeter_) gemMeter_->refresh(0.0f);
    say(dialogueFigure_, "ch5_keh_stay_1");
}

// Tries the curtain, the hidden items and the mock-up in that order and returns true for the first
// that takes the tap. Outside an investigation visit or while the scene is busy it returns false
// at once, with no penalty.
bool SceneKehShop::onShopTouch(engine::Touch* touch) {
    namespace d = scene_keh_shop_detail;
    if (!investigationVisit_ || busy_ != kIdle) return false;
    auto holds = [touch](engine::Node* node) { return touchHits(node, touch); };
    // Until it is fully open the curtain takes every tap on its area, so an item or the mock-up
    // under it cannot be collected through the cloth. The first tap starts the opening, taps
    // during the movement are absorbed, and afterwards the curtain no longer counts as a target.
    if (holds(curtain_) && curtain_->getTag() != d::kCurtainOpen) {
        if (curtain_->getTag() != d::kCurtainOpening) openCurtain();
        return true;
    }
    for (engine::Node* spot : hotspots_) {
        if (!holds(spot)) continue;
        Chapter5Progress(*PlayerProfile::getInstance()).collectItem(spot->getTag(), nullptr, "keh");
        return true;
    }
    if (mockup_ && mockup_->isVisible() && holds(mockup_)) {
        // The achievement depends on collectEvidence returning true, whereas the photo's step is
        // set either way.
        if (Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence(d::kMockupEvidence))
            AchievementSystem::getInstance()->addStat(1, true, "total_keh_items");
        PlayerProfile::getInstance()->setCh5EvidenceStep(d::kPhotoStepAfterMockup, d::kPhotoEvidence);
        // An invisible mock-up fails the test above, so it cannot be taken again.
        mockup_->setVisible(false);
        if (highlight_) highlight_->setVisible(false);
        return true;
    }
    // The host is for talking to: a tap on him is never a missed tap.
    if (isOnFullBodyFigure(touch)) return false;
    applyMissedTapPenalty();
    return false;
}

void SceneKehShop::openCurtain() {
    namespace d = scene_keh_shop_detail;
    // Set before the animation runs, so that another tap does not start a second one.
    curtain_->setTag(d::kCurtainOpening);
    auto show = [this](const char* frame) {
        // The lambda keeps the bare frame pointer until its step runs. That works because the
        // names passed below are string literals, which live as long as the program; a temporary
        // string's text would be gone by then.
        return engine::CallFunc::create([this, frame] {
            // If a frame is not in the cache the curtain keeps its present picture, and the
            // sequence still goes on to mark it open.
            if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
                curtain_->setSpriteFrame(picture);
        });
    };
    // Frame 02 shows at once, 03 after 0.1 seconds and 04 after 0.2. The open tag follows directly
    // on the last frame, so taps get through only when the curtain is drawn fully aside.
    curtain_->runAction(engine::Sequence::create(
        show("KehShopSprites/curtain02"), engine::DelayTime::create(d::kCurtainFrameSeconds),
        show("KehShopSprites/curtain03"), engine::DelayTime::create(d::kCurtainFrameSeconds),
        show("KehShopSprites/curtain04"), engine::CallFunc::create([this] { curtain_->setTag(d::kCurtainOpen); })));
}
