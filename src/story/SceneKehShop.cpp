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
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/story/SealingSession.h"
#include "game/story/VisitStay.h"
#include "ui/CoinMeter.h"

namespace scene_keh_shop_detail {

constexpr const char* kShopSheet = "KehShopSprites";
constexpr const char* kCounterSheet = "Counter Sprites";
constexpr const char* kMockupEvidence = "zuzuz_chain_mockup";
constexpr const char* kPhotoEvidence = "photo_keh";
constexpr int kPhotoStepAfterMockup = 131210;
constexpr int kCurtainOpening = 1;
constexpr int kCurtainOpen = 2;
constexpr float kCurtainFrameSeconds = 0.1f;
constexpr float kSmokeFrameSeconds = 0.2f;
// The place's hotspots are rectangles of a 5000 x 3750 frame laid over the picture.
constexpr float kHotspotFrameWidth = 5000.0f;
constexpr float kHotspotFrameHeight = 3750.0f;

// The frames "<prefix>NN" (or "<prefix>N") from first to last that the cache knows.
std::vector<engine::SpriteFrame*> knownFrames(const std::string& prefix, int first, int last, bool twoDigits,
                                              bool stopAtGap) {
    std::vector<engine::SpriteFrame*> frames;
    for (int n = first; n <= last; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, twoDigits ? "%02d" : "%d", n);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(prefix + number);
        if (frame)
            frames.push_back(frame);
        else if (stopAtGap)
            break;
    }
    return frames;
}

}  // namespace scene_keh_shop_detail

engine::Scene* SceneKehShop::createScene(const std::string& visitId, bool investigationVisit) {
    engine::Scene* scene = engine::Scene::create();
    if (SceneKehShop* shop = create(visitId, investigationVisit)) scene->addChild(shop);
    return scene;
}

SceneKehShop* SceneKehShop::create(const std::string& visitId, bool investigationVisit) {
    return engine::autoreleaseIfInit(new SceneKehShop(), [&](SceneKehShop* shop) {
        return shop->VisitingScene::init(visitId, investigationVisit);
    });
}

SceneKehShop::~SceneKehShop() {
    namespace d = scene_keh_shop_detail;
    if (shopListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shopListener_);
    if (GameManager* game = GameManager::getExistingInstance()) {
        game->unloadSpriteSheet(d::kShopSheet);
        game->unloadSpriteSheet(d::kCounterSheet);
    }
}

void SceneKehShop::buildScene() {
    namespace d = scene_keh_shop_detail;
    setName("kehShop");
    visitId_ = sealing::visitIdForFailures(visitId_, sealing::failureCount());
    GameManager* game = GameManager::getInstance();
    game->loadSpriteSheet(d::kShopSheet);
    game->loadSpriteSheet(d::kCounterSheet);
    for (const char* sheet : {"Keh", "Keh_Full"}) {
        game->loadSpriteSheet(sheet);
        extraSheets.push_back(sheet);
    }

    background_ = engine::Sprite::create("scene_keh_shop_background.ccz");
    if (!background_) background_ = engine::Sprite::create();
    background_->setName("shopBackground");
    const engine::Size view = scrollView_->getContentSize();
    const engine::Size picture = background_->getContentSize();
    const float scale = picture.width > 0 ? view.width / picture.width : 1.0f;
    background_->setScale(scale);
    const engine::Size scaled = picture * scale;
    background_->setPosition(scaled.width / 2, scaled.height / 2);
    scrollView_->getInnerContainer()->addChild(background_, 0);
    scrollView_->setInnerContainerSize(engine::Size(view.width, scaled.height));
    if (scaled.height > view.height)
        scrollView_->setInnerContainerPosition(engine::Vec2(0, (view.height - scaled.height) * 0.85f));

    showFullBodyFigure(0.0f, nullptr);

    foreground_ = engine::Sprite::create("scene_keh_shop_foreground.ccz");
    if (foreground_) {
        foreground_->setName("shopForeground");
        foreground_->setPosition(picture.width / 2, picture.height / 2);
        background_->addChild(foreground_, 5);
    }

    PlayerProfile* profile = PlayerProfile::getInstance();
    mockup_ = engine::Sprite::createWithSpriteFrameName("KehShopSprites/zuzuz_chain_mockup");
    if (!mockup_) mockup_ = engine::Sprite::create();
    mockup_->setName("chainMockup");
    mockup_->setPosition(0.496f * picture.width, 0.758f * picture.height);
    background_->addChild(mockup_, 1);
    mockup_->setVisible(profile->getCh5EvidenceStep(d::kMockupEvidence) == -1);
    if (mockup_->isVisible() && profile->isCh5EvidenceHighlight(d::kMockupEvidence))
        highlight_ = addGoldenSparkle(mockup_, 2.0f, 2.0f);

    engine::Sprite* smoke = engine::Sprite::createWithSpriteFrameName("KehShopSprites/sauce_smoke01");
    if (smoke) {
        smoke->setName("sauceSmoke");
        smoke->setPosition(0.47f * picture.width, 0.722f * picture.height);
        background_->addChild(smoke);
        const auto frames = d::knownFrames("KehShopSprites/sauce_smoke", 1, 7, true, false);
        if (!frames.empty())
            smoke->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, d::kSmokeFrameSeconds))));
    }

    curtain_ = engine::Sprite::createWithSpriteFrameName("KehShopSprites/curtain01");
    if (!curtain_) curtain_ = engine::Sprite::create();
    curtain_->setName("curtain");
    curtain_->setPosition(0.561f * picture.width, 0.717f * picture.height);
    background_->addChild(curtain_, 3);

    buildKitchen();

    for (const Ch5CollectableItem& item : CSVManager::getInstance()->getCh5CollectableItems("Keh")) {
        engine::LayerColor* spot = engine::LayerColor::create(
            engine::Color4B(128, 0, 0, 0), item.value5 / d::kHotspotFrameWidth * picture.width,
            item.value6 / d::kHotspotFrameHeight * picture.height);
        spot->setName("hotspot_" + std::to_string(item.number));
        spot->setTag(item.number);
        spot->setPosition(item.value7 / d::kHotspotFrameWidth * picture.width,
                          item.value8 * picture.height / d::kHotspotFrameHeight);
        background_->addChild(spot, 2);
        hotspots_.push_back(spot);
    }

    shopListener_ = engine::EventListenerTouchOneByOne::create();
    shopListener_->setSwallowTouches(true);
    shopListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onShopTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(shopListener_, this);

    buildTicketButton();
    visits::resetStayPrice();
    AudioManager::getInstance()->playMusic("Audio/KehTheme");
}

void SceneKehShop::showFullBodyFigure(float duration, const std::function<void()>& done) {
    if (!fullBodyFigure_ && background_) {
        fullBodyFigure_ = Character::create("Keh_Full", 7, 1.0f);
        if (fullBodyFigure_) {
            const engine::Size picture = background_->getContentSize();
            fullBodyFigure_->setName("fullBodyFigure");
            fullBodyFigure_->setPosition(0.568f * picture.width, 0.595f * picture.height);
            fullBodyFigure_->startIdleAnimation();
            background_->addChild(fullBodyFigure_, 4);
        }
    }
    if (!fullBodyFigure_) {
        if (done) done();
        return;
    }
    Character* figure = fullBodyFigure_;
    const std::function<void()> finish = done ? done : [] {};
    figure->playEnterAnimation(
        [figure, duration, finish] {
            figure->runAction(engine::Sequence::create(
                engine::DelayTime::create(duration * 0.25f), engine::FadeIn::create(duration * 0.5f),
                engine::DelayTime::create(duration * 0.25f), engine::CallFunc::create(finish)));
        },
        0.0f, duration);
}

void SceneKehShop::hideFullBodyFigure(float duration, const std::function<void()>& done) {
    if (!fullBodyFigure_) return;
    Character* figure = fullBodyFigure_;
    const std::function<void()> finish = done ? done : [] {};
    figure->playExitAnimation(
        [figure, duration, finish] {
            figure->runAction(engine::Sequence::create(engine::DelayTime::create(duration * 0.5f),
                                                       engine::FadeOut::create(duration * 0.5f),
                                                       engine::CallFunc::create(finish)));
        },
        duration);
}

void SceneKehShop::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Keh");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

void SceneKehShop::onVisitTimeUp() { playTimeUp("ch5_keh_leave2_1"); }

void SceneKehShop::tryToStay() {
    if (gemMeter_) gemMeter_->refresh(0.0f);
    say(dialogueFigure_, "ch5_keh_stay_1");
}

bool SceneKehShop::onShopTouch(engine::Touch* touch) {
    namespace d = scene_keh_shop_detail;
    if (!investigationVisit_ || busy_ != kIdle) return false;
    auto holds = [touch](engine::Node* node) {
        return node && node->getParent() &&
               node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    if (holds(curtain_) && curtain_->getTag() != d::kCurtainOpen) {
        if (curtain_->getTag() != d::kCurtainOpening) openCurtain();
        return true;
    }
    for (engine::Node* spot : hotspots_) {
        if (!holds(spot)) continue;
        GameManager::getInstance()->collectItem(spot->getTag(), nullptr, "keh");
        return true;
    }
    if (mockup_ && mockup_->isVisible() && holds(mockup_)) {
        if (GameManager::getInstance()->collectEvidence(d::kMockupEvidence))
            AchievementSystem::getInstance()->addStat(1, true, "total_keh_items");
        PlayerProfile::getInstance()->setCh5EvidenceStep(d::kPhotoStepAfterMockup, d::kPhotoEvidence);
        mockup_->setVisible(false);
        if (highlight_) highlight_->setVisible(false);
        return true;
    }
    // Keh himself is for talking to: a tap on him is never a missed tap.
    if (isOnFullBodyFigure(touch)) return false;
    applyMissedTapPenalty();
    return false;
}

void SceneKehShop::openCurtain() {
    namespace d = scene_keh_shop_detail;
    curtain_->setTag(d::kCurtainOpening);
    auto show = [this](const char* frame) {
        return engine::CallFunc::create([this, frame] {
            if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
                curtain_->setSpriteFrame(picture);
        });
    };
    curtain_->runAction(engine::Sequence::create(
        show("KehShopSprites/curtain02"), engine::DelayTime::create(d::kCurtainFrameSeconds),
        show("KehShopSprites/curtain03"), engine::DelayTime::create(d::kCurtainFrameSeconds),
        show("KehShopSprites/curtain04"), engine::CallFunc::create([this] { curtain_->setTag(d::kCurtainOpen); })));
}
