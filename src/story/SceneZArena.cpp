#include "story/SceneZArena.h"
#include "story/StorySprites.h"

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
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
#include "game/SheetHolds.h"
#include "game/story/VisitStay.h"
#include "story/SceneArtifactsRoom.h"
#include "story/ShowZArenaCutscene.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "game/story/Chapter5Progress.h"

namespace scene_zarena_detail {

constexpr const char* kSheet = "ZArenaSprites";
constexpr const char* kLockpickStory = "act2_lockpick_not_found";
constexpr int kTutorialStep = 119;
constexpr int kHotspotZ = 7;
constexpr int kGlitterZ = 8;
constexpr int kCutsceneZ = 1000;
constexpr float kHintDelay = 1.0f;
constexpr float kTutorialDelay = 0.01f;
constexpr int kShineFrames = 6;

}  // namespace scene_zarena_detail

engine::Scene* SceneZArena::createScene(const std::string& visitId, bool investigationVisit) {
    engine::Scene* scene = engine::Scene::create();
    if (SceneZArena* arena = create(visitId, investigationVisit)) scene->addChild(arena);
    return scene;
}

SceneZArena* SceneZArena::create(const std::string& visitId, bool investigationVisit) {
    return engine::autoreleaseIfInit(
        new SceneZArena(), [&](SceneZArena* arena) { return arena->VisitingScene::init(visitId, investigationVisit); });
}

SceneZArena::~SceneZArena() {
    if (arenaListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(arenaListener_);
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(scene_zarena_detail::kSheet);
}

void SceneZArena::buildScene() {
    namespace d = scene_zarena_detail;
    setName("zarena");
    SheetHolds* holds = SheetHolds::getInstance();
    holds->load(d::kSheet);
    buildTallPicture("scene_zarena_background.ccz", 0.5f);
    const engine::Size picture = background_->getContentSize();
    for (const char* sheet : {"Octavia", "Octavia_Full"}) {
        holds->load(sheet);
        extraSheets.push_back(sheet);
    }

    PlayerProfile* profile = PlayerProfile::getInstance();
    roomOpen_ = profile->isStoryContentLocked(kRoomOpenLock);
    act_ = profile->getChapter5CurrentAct();
    lockpickHintDue_ = profile->getStoryProgress("Ch5") == d::kLockpickStory;

    showFullBodyFigure(0.0f, nullptr);

    front_ = engine::Sprite::create("scene_zarena_front.ccz");
    if (front_) {
        front_->setName("arenaFront");
        front_->setPosition(picture.width / 2, picture.height / 2);
        background_->addChild(front_, 4);
    }

    diary_ = story_sprites::frameSprite("ZArenaSprites/diary");
    diary_->setName("diary");
    diary_->setPosition(0.158f * picture.width, 0.312f * picture.height);
    diary_->setVisible(act_ >= 3 && profile->getCh5EvidenceStep("diary_entry") == -1);
    background_->addChild(diary_, 6);
    if (diary_->isVisible() && profile->isCh5EvidenceHighlight("diary_entry"))
        diaryHighlight_ = addGoldenSparkle(diary_, 1.5f, 2.0f);

    lockpick_ = story_sprites::frameSprite("ZArenaSprites/lockpick");
    lockpick_->setName("lockpick");
    lockpick_->setPosition(0.761f * picture.width, 0.262f * picture.height);
    lockpick_->setVisible(profile->getCh5EvidenceStep("lockpick") == -1);
    background_->addChild(lockpick_, 6);
    if (lockpick_->isVisible() && profile->isCh5EvidenceHighlight("lockpick"))
        lockpickHighlight_ = addGoldenSparkle(lockpick_, 2.0f, 2.0f);

    door_ = story_sprites::frameSprite(roomOpen_ ? "ZArenaSprites/door_open" : "ZArenaSprites/door_closed");
    door_->setName("door");
    door_->setPosition(0.927f * picture.width, 0.455f * picture.height);
    background_->addChild(door_, 3);

    hotspots_ = addItemHotspots("ZArena");
    for (engine::Node* spot : hotspots_) spot->setLocalZOrder(d::kHotspotZ);

    arenaListener_ = engine::EventListenerTouchOneByOne::create();
    arenaListener_->setSwallowTouches(true);
    arenaListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onArenaTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(arenaListener_, this);

    glitter_ = engine::Node::create();
    glitter_->setName("glitter");
    glitter_->setPosition(0.5f * picture.width, 0.58f * picture.height);
    background_->addChild(glitter_, d::kGlitterZ);
    glitterArea_ = engine::Size(0.3f * picture.width, 0.5f * picture.height);
    background_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this] { spawnGlitter(); }), engine::DelayTime::create(kGlitterEvery))));

    if (act_ >= 3) {
        const std::pair<const char*, engine::Vec2> plants[] = {{"ZArenaSprites/plant_left", {0.2715f, 0.471f}},
                                                               {"ZArenaSprites/plant_right", {0.734f, 0.4798f}}};
        for (const auto& [name, at] : plants) {
            engine::Sprite* plant = story_sprites::frameSprite(name);
            plant->setName("plant");
            plant->setPosition(at.x * picture.width, at.y * picture.height);
            background_->addChild(plant, 1);
        }
    }

    if (lockpickHintDue_)
        scheduleOnce(
            [](float) {
                FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("artifact_room_lockpick_hint"));
            },
            d::kHintDelay, "lockpick-hint");
    scheduleOnce([this](float) { openingChecks(); }, d::kTutorialDelay, "zarena-tutorial");
    visits::resetStayPrice();
    AudioManager::getInstance()->playMusic("Audio/ZArenaTheme");
}

void SceneZArena::openingChecks() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == scene_zarena_detail::kTutorialStep) tutorial->nextStep();
}

void SceneZArena::spawnGlitter() {
    namespace d = scene_zarena_detail;
    if (!glitter_ || !background_) return;
    const std::string name = "ZArenaSprites/shine" + std::to_string(1 + randomInt(d::kShineFrames));
    engine::Sprite* speck = engine::Sprite::createWithSpriteFrameName(name);
    if (!speck) return;
    speck->setOpacity(0);
    const float x = (float(randomInt(101)) / 100.0f - 0.5f) * glitterArea_.width;
    const float y = (float(randomInt(101)) / 100.0f - 0.5f) * glitterArea_.height;
    speck->setPosition(x, y);
    glitter_->addChild(speck);
    const float k = 0.02f + float(randomInt(101)) / 5000.0f;
    const engine::Size picture = background_->getContentSize();
    const engine::Vec2 dx(k * picture.width, 0), dy(0, k * picture.height);
    const float leg = kGlitterSeconds * 0.5f;
    // Each leg drifts right and up, the two moves easing opposite ways so the speck sways.
    auto legMove = [&](bool xEasesIn) {
        engine::FiniteTimeAction* horizontal =
            xEasesIn
                ? static_cast<engine::FiniteTimeAction*>(engine::EaseSineIn::create(engine::MoveBy::create(leg, dx)))
                : engine::EaseSineOut::create(engine::MoveBy::create(leg, dx));
        engine::FiniteTimeAction* vertical =
            xEasesIn
                ? static_cast<engine::FiniteTimeAction*>(engine::EaseSineOut::create(engine::MoveBy::create(leg, dy)))
                : engine::EaseSineIn::create(engine::MoveBy::create(leg, dy));
        return engine::Spawn::create(horizontal, vertical);
    };
    speck->runAction(engine::Sequence::create(legMove(true), legMove(false), legMove(true), legMove(false)));
    speck->runAction(engine::Sequence::create(engine::FadeIn::create(kGlitterSeconds),
                                              engine::FadeOut::create(kGlitterSeconds), engine::RemoveSelf::create()));
}

void SceneZArena::showFullBodyFigure(float duration, const std::function<void()>& done) {
    showStandingFigure("Octavia_Full", engine::Vec2(0.182f, 0.192f), 2, duration, done);
}

void SceneZArena::hideFullBodyFigure(float duration, const std::function<void()>& done) {
    hideStandingFigure(duration, done);
}

void SceneZArena::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Octavia");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

void SceneZArena::onVisitTimeUp() { playTimeUp("ch5_octavia_leave2_1"); }

void SceneZArena::tryToStay() {
    if (gemMeter_) gemMeter_->refresh(0.0f);
    say(dialogueFigure_, "ch5_octavia_stay_1");
}

bool SceneZArena::onArenaTouch(engine::Touch* touch) {
    if (!investigationVisit_ || busy_ != kIdle) return false;
    auto holds = [touch](engine::Node* node) { return node && touchHits(node, touch); };
    for (engine::Node* spot : hotspots_) {
        if (!holds(spot)) continue;
        Chapter5Progress(*PlayerProfile::getInstance()).collectItem(spot->getTag(), nullptr, "zarena");
        return true;
    }
    if (diary_->isVisible() && holds(diary_)) {
        Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence("diary_entry");
        diary_->setVisible(false);
        if (diaryHighlight_) diaryHighlight_->setVisible(false);
        return true;
    }
    // The lockpick's place answers also once it is taken.
    if (holds(lockpick_)) {
        Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence("lockpick");
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (profile->getStoryProgress("Ch5") == scene_zarena_detail::kLockpickStory)
            profile->setStoryProgress("Ch5", "act2_lockpick_found");
        lockpick_->setVisible(false);
        if (lockpickHighlight_) lockpickHighlight_->setVisible(false);
        return true;
    }
    if (roomOpen_ && holds(door_)) {
        openRoomScene();
        return true;
    }
    // The host is for talking to: a tap on her is never a missed tap.
    if (isOnFullBodyFigure(touch)) return false;
    applyMissedTapPenalty();
    return false;
}

void SceneZArena::openRoomScene() {
    engine::RefPtr<SceneZArena> arena(this);
    engine::Scene* room = SceneArtifactsRoom::createScene(getClock().elapsed(), [arena](float elapsed, bool ended) {
        if (ended) {
            // The visit ended in the room: the arena goes too once it is back on screen, and the music of the
            // scene below comes back.
            arena->scheduleOnce(
                [](float) {
                    engine::Director::getInstance()->popScene();
                    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PLAY_BGM");
                },
                0.0f, "room-ended");
            return;
        }
        arena->continueClockAt(elapsed);
        if (arena->gemMeter_) arena->gemMeter_->refresh(0.0f);
    });
    if (room) engine::Director::getInstance()->pushScene(room);
}

void SceneZArena::openArtifactsRoom() {
    if (roomOpen_ || !door_) return;
    PlayerProfile::getInstance()->setStoryContentLocked(kRoomOpenLock, true);
    roomOpen_ = true;
    story_sprites::showFrame(door_, "ZArenaSprites/door_open");
    FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("artifact_room_permitted"));
    visitId_ = kSubmitFirstVisit;
}

void SceneZArena::playZArenaCutscene() {
    namespace d = scene_zarena_detail;
    engine::RefPtr<SceneZArena> arena(this);
    hideDialogueFigure(kFigureSeconds, [arena] {
        SceneZArena* self = arena.get();
        self->disableHud();
        self->hideLetterboxBars();
        engine::Node* inner = self->scrollView_ ? self->scrollView_->getInnerContainer() : nullptr;
        if (inner) {
            const float a = inner->getContentSize().height - engine::Director::getInstance()->getVisibleSize().height;
            const float x = inner->getPositionX();
            inner->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.5f),
                engine::EaseQuadraticActionOut::create(engine::MoveTo::create(0.5f, engine::Vec2(x, -0.5f * a))),
                engine::EaseQuadraticActionOut::create(engine::MoveTo::create(1.5f, engine::Vec2(x, -0.8f * a))),
                engine::DelayTime::create(0.5f),
                engine::EaseQuadraticActionIn::create(engine::MoveTo::create(0.8f, engine::Vec2(x, -0.5f * a)))));
        }
        Character* second = Character::create("Octavia_Full", 7, 1.0f);
        if (!second || !self->background_) return;
        const engine::Size picture = self->background_->getContentSize();
        second->setName("octaviaAtDoor");
        second->setPosition(0.82f * picture.width, 0.192f * picture.height);
        second->setOpacity(0);
        self->background_->addChild(second, 5);
        auto handUp = engine::CallFunc::create([arena, second] {
            second->setBodyFrame("Octavia_Full_handup", true);
            if (engine::Sprite* extra = engine::Sprite::createWithSpriteFrameName("Octavia_Full_handup_extra")) {
                extra->setAnchorPoint(engine::Vec2(0, 0.5f));
                const engine::Size size = second->getContentSize();
                extra->setPosition(size.width, size.height / 2);
                second->addChild(extra, 1);
            }
            story_sprites::showFrame(arena->door_, "ZArenaSprites/door_open");
        });
        auto cutscene = engine::CallFunc::create([arena] {
            SceneZArena* scene = arena.get();
            ShowZArenaCutscene* show = ShowZArenaCutscene::create([arena] {
                arena->showLetterboxBars();
                arena->showDialogueFigure(kFigureSeconds,
                                          [arena] { say(arena->dialogueFigure_, "ch5_octavia_conv3_3"); });
            });
            if (show) scene->addChild(show, d::kCutsceneZ);
        });
        second->runAction(engine::Sequence::create(
            engine::DelayTime::create(3.0f),
            engine::CallFunc::create([second] { second->playEnterAnimation(nullptr, 0.0f, 0.75f); }),
            engine::DelayTime::create(0.75f + 0.1875f), engine::FadeIn::create(0.375f),
            engine::DelayTime::create(0.1875f), handUp, engine::DelayTime::create(1.3f), cutscene,
            engine::FadeOut::create(0.5f)));
    });
}

void SceneZArena::showSpecialChallengeFailed() { showDoughFailurePopup(); }

void SceneZArena::showArenaVisitHint() { pointTutorialAtStandingFigure(0.1f); }
