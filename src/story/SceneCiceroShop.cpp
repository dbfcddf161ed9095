/*
 * Lays out the shop as sprites on one tall background and turns taps into collected items,
 * evidence and story steps. buildScene reads the story flags, decides what is shown and registers
 * a single touch listener; afterInit then uses the same flags to stop the clock in an empty shop.
 * onShopTouch tries its targets in a fixed order, and the first one that answers takes the tap.
 * The dough needs a chain of taps: the switch's cover, the switch, and then the dough once
 * switchOn's animation has set doughReachable_.
 */
#include "story/SceneCiceroShop.h"
#include "story/StorySprites.h"

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/SheetHolds.h"
#include "game/story/VisitStay.h"
#include "ui/CoinMeter.h"
#include "game/story/Chapter5Progress.h"

namespace scene_cicero_shop_detail {

constexpr const char* kSheet = "CiceroShopSprites";
constexpr const char* kArticle = "article";
constexpr const char* kPhoto = "photo_cicero";
// Taking the article lifts the photo's step to 4200 only from below 4000: a step of 1500 becomes
// 4200, while 4100 or 5000 stays as it is. A player who is further along is therefore not set
// back.
constexpr int kPhotoStepBefore = 4000;
constexpr int kPhotoStepAfterArticle = 4200;
constexpr int kNotePiece = 1;
constexpr float kFireFrameSeconds = 0.2f;
// How far the conduit's end reaches in behind the switch plate.
constexpr float kConduitTuck = 4.0f;

}  // namespace scene_cicero_shop_detail

// The scene is returned even when create gives null; it then simply has no shop in it.
engine::Scene* SceneCiceroShop::createScene(const std::string& visitId, bool investigationVisit) {
    engine::Scene* scene = engine::Scene::create();
    if (SceneCiceroShop* shop = create(visitId, investigationVisit)) scene->addChild(shop);
    return scene;
}

SceneCiceroShop* SceneCiceroShop::create(const std::string& visitId, bool investigationVisit) {
    return engine::autoreleaseIfInit(new SceneCiceroShop(), [&](SceneCiceroShop* shop) {
        return shop->VisitingScene::init(visitId, investigationVisit);
    });
}

// The listener is kept in a RefPtr and its callback captures this, so it is taken off the
// dispatcher before the object goes. Only the shop's own sheet is released here; the two figure
// sheets were entered in extraSheets instead. The holds are asked for through getExistingInstance,
// which may give null during teardown.
SceneCiceroShop::~SceneCiceroShop() {
    if (shopListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shopListener_);
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(scene_cicero_shop_detail::kSheet);
}

void SceneCiceroShop::buildScene() {
    namespace d = scene_cicero_shop_detail;
    setName("ciceroShop");
    SheetHolds* holds = SheetHolds::getInstance();
    // The sheet comes first because the sprites below find their frames in it by name.
    holds->load(d::kSheet);
    // This has to run before anything is placed: background_ is the parent of the shop's sprites,
    // and their positions are shares of its size.
    buildTallPicture("scene_cicero_shop_background.ccz", 0.8f);
    const engine::Size picture = background_->getContentSize();
    for (const char* sheet : {"Cicero", "Cicero_Full"}) {
        holds->load(sheet);
        extraSheets.push_back(sheet);
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A true answer from isStoryContentLocked is what counts as arrested or hiding here. Either
    // flag leaves the standing figure out, and afterInit reads both again.
    arrested_ = profile->isStoryContentLocked("cicero_arrested");
    hiding_ = profile->isStoryContentLocked("cicero_hiding");
    doughCollected_ = profile->isChapter5ItemCollected(kDough);
    if (!arrested_ && !hiding_) showFullBodyFigure(0.0f, nullptr);

    // The hollow sits at the same point as the fire but one layer lower (3 against 4), so the
    // flames cover it. It stays hidden until switchOn shows it. Dough and cover are its children,
    // so they appear along with it and are placed in its coordinates, the cover above the dough.
    doughBackground_ = story_sprites::frameSprite("CiceroShopSprites/dough_background");
    doughBackground_->setName("doughBackground");
    doughBackground_->setPosition(0.5022f * picture.width, 0.6444f * picture.height);
    doughBackground_->setVisible(false);
    background_->addChild(doughBackground_, 3);
    const engine::Size hollow = doughBackground_->getContentSize();
    dough_ = story_sprites::frameSprite("CiceroShopSprites/dough");
    dough_->setName("dough");
    dough_->setTag(kDough);
    dough_->setPosition(hollow.width / 2, hollow.height / 2);
    // Dough collected on an earlier visit stays hidden, so the switch then uncovers an empty
    // hollow.
    dough_->setVisible(!doughCollected_);
    doughBackground_->addChild(dough_, 1);
    doughCover_ = story_sprites::frameSprite("CiceroShopSprites/dough_cover1");
    doughCover_->setName("doughCover");
    doughCover_->setPosition(hollow.width / 2, hollow.height / 2);
    doughBackground_->addChild(doughCover_, 2);

    switch_ = story_sprites::frameSprite("CiceroShopSprites/switch_off");
    switch_->setName("switch");
    switch_->setPosition(0.7682f * picture.width, 0.7083f * picture.height);
    background_->addChild(switch_, 6);
    switchCover_ = story_sprites::frameSprite("CiceroShopSprites/switch_cover1");
    switchCover_->setName("switchCover");
    const engine::Size plate = switch_->getContentSize();
    switchCover_->setPosition(plate.width / 2, plate.height / 2);
    switch_->addChild(switchCover_, 1);
    // The switch's wire runs off to the oven; with Cicero standing in front of the switch, it is what shows.
    if (engine::Sprite* conduit = engine::Sprite::createWithSpriteFrameName("CiceroShopSprites/switch_conduit")) {
        conduit->setName("switchConduit");
        // Anchored at its right end and placed at x = 4 inside the plate, the conduit runs off to
        // the left with its last 4 units tucked under the plate. The child order of -1 draws it
        // behind the switch.
        conduit->setAnchorPoint(engine::Vec2(1, 0.5f));
        conduit->setPosition(d::kConduitTuck, plate.height / 2);
        switch_->addChild(conduit, -1);
    }

    foreground_ = engine::Sprite::create("scene_cicero_shop_foreground.ccz");
    if (foreground_) {
        foreground_->setName("shopForeground");
        foreground_->setPosition(picture.width / 2, picture.height / 2);
        background_->addChild(foreground_, 8);
    }

    magazine_ = story_sprites::frameSprite("CiceroShopSprites/magazine");
    magazine_->setName("magazine");
    magazine_->setPosition(0.852f * picture.width, 0.781f * picture.height);
    // The sprite is made even when the article is not on offer, so onShopTouch can use magazine_
    // without a null check and go by visibility alone. A step of -1 is the one state in which it
    // can be found.
    magazine_->setVisible(profile->getCh5EvidenceStep(d::kArticle) == -1);
    background_->addChild(magazine_, 1);
    if (magazine_->isVisible() && profile->isCh5EvidenceHighlight(d::kArticle))
        articleHighlight_ = addGoldenSparkle(magazine_, 2.0f, 2.0f);

    fire_ = story_sprites::frameSprite("CiceroShopSprites/fire01");
    fire_->setName("fire");
    fire_->setPosition(0.5022f * picture.width, 0.6444f * picture.height);
    background_->addChild(fire_, 4);
    // The loop uses frames 1 to 4 only; 05 and 06 are the dying flames that switchOn shows.
    loopFrames(fire_, knownFrames("CiceroShopSprites/fire", 1, 4, true, false), d::kFireFrameSeconds);

    door_ = story_sprites::frameSprite("CiceroShopSprites/door_closed");
    door_->setName("door");
    door_->setPosition(0.213f * picture.width, 0.773f * picture.height);
    background_->addChild(door_, 5);

    // note_ stays null unless he is arrested and the note is still to be collected, which is why
    // the touch code checks the pointer first.
    if (arrested_ && !profile->isChapter5ItemCollected(kNote)) {
        note_ = story_sprites::frameSprite("CiceroShopSprites/ciceros_note");
        note_->setName("note");
        note_->setTag(kNote);
        note_->setPosition(0.741f * picture.width, 0.568f * picture.height);
        background_->addChild(note_, 8);
    }

    // The items drawn as their own sprites (the note, the dough) get no hotspot.
    hotspots_ = addItemHotspots("Cicero");

    shopListener_ = engine::EventListenerTouchOneByOne::create();
    // With swallowing on, a tap for which onShopTouch returns true goes no further, while a false
    // leaves it to the listeners behind.
    shopListener_->setSwallowTouches(true);
    shopListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onShopTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(shopListener_, this);

    visits::resetStayPrice();
    AudioManager::getInstance()->playMusic("Audio/CiceroTheme");
}

// Relies on arrested_ and hiding_, so it must run after buildScene has set them.
void SceneCiceroShop::afterInit() {
    if (!arrested_ && !hiding_) return;
    // Nobody minds the shop: no clock, no meter.
    if (getHappinessFrame()) getHappinessFrame()->setVisible(false);
    stopClock();
}

void SceneCiceroShop::showFullBodyFigure(float duration, const std::function<void()>& done) {
    // The 7 puts him in front of the switch (6) and behind the foreground (8).
    showStandingFigure("Cicero_Full", engine::Vec2(0.774f, 0.558f), 7, duration, done);
}

void SceneCiceroShop::hideFullBodyFigure(float duration, const std::function<void()>& done) {
    hideStandingFigure(duration, done);
}

// Can be called repeatedly: an existing figure is kept, and if none could be made the method
// leaves without touching the null pointer.
void SceneCiceroShop::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Cicero");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

void SceneCiceroShop::onVisitTimeUp() { playTimeUp("ch5_cicero_leave2_1"); }

void SceneCiceroShop::tryToStay() {
    if (gemMeter_) gemMeter_->refresh(0.0f);
    say(dialogueFigure_, "ch5_cicero_stay_1");
}

// Returns true when something in the shop took the tap. The order matters where targets overlap:
// door, note, hidden items, magazine, switch, dough, then the host. Only a tap that none of these
// takes costs the missed-tap penalty.
bool SceneCiceroShop::onShopTouch(engine::Touch* touch) {
    namespace d = scene_cicero_shop_detail;
    // Outside an investigation visit, or while the scene is busy, taps pass through without any
    // penalty.
    if (!investigationVisit_ || busy_ != kIdle) return false;
    auto holds = [touch](engine::Node* node) { return node && touchHits(node, touch); };
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool doorOpen = door_->getTag() == kDoorOpen;
    // Only a shut door takes the tap. Once open it lets taps through to the item behind: the first
    // tap opens the door, a second one on the same spot can collect item 12.
    if (holds(door_) && !doorOpen) {
        story_sprites::showFrame(door_, "CiceroShopSprites/door_open");
        door_->setTag(kDoorOpen);
        door_->setVisible(true);
        return true;
    }
    if (note_ && note_->isVisible() && holds(note_)) {
        Chapter5Progress(*PlayerProfile::getInstance())
            .collectItem(
                kNote, [] { Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(d::kNotePiece); }, "");
        // Hiding the note is also what keeps it from being collected twice, since the test above
        // asks for a visible one.
        note_->setVisible(false);
        return true;
    }
    for (engine::Node* spot : hotspots_) {
        if (!holds(spot)) continue;
        // What lies behind the door cannot be reached while it is shut.
        if (spot->getTag() == kItemBehindDoor && !doorOpen) continue;
        // A hotspot's tag is the id of the item it stands for.
        Chapter5Progress(*PlayerProfile::getInstance()).collectItem(spot->getTag(), nullptr, "cicero");
        return true;
    }
    if (magazine_->isVisible() && holds(magazine_)) {
        // The achievement counts only when collectEvidence returns true; the photo's step and the
        // hiding below do not depend on that answer.
        if (Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence(d::kArticle))
            AchievementSystem::getInstance()->addStat(1, true, "total_cicero_items");
        if (profile->getCh5EvidenceStep(d::kPhoto) < d::kPhotoStepBefore)
            profile->setCh5EvidenceStep(d::kPhotoStepAfterArticle, d::kPhoto);
        magazine_->setVisible(false);
        if (articleHighlight_) articleHighlight_->setVisible(false);
        return true;
    }
    // Asked anew at each tap, so a note collected during this visit can make the switch answer at
    // once. While it does not answer, a tap on it falls through to the checks below and may count
    // as missed.
    const bool switchAnswers = hiding_ || profile->isChapter5ItemCollected(kNote);
    if (switchAnswers && holds(switch_)) {
        // One tap does one step: the first opens the cover, the second switches on. Later taps are
        // still taken but do nothing.
        if (!switchCoverOpen_) {
            story_sprites::showFrame(switchCover_, "CiceroShopSprites/switch_cover2");
            switchCoverOpen_ = true;
        } else if (!switchedOn_) {
            switchOn();
        }
        return true;
    }
    // doughReachable_ turns true only at the end of switchOn, so a tap on the hollow during the
    // animation does not collect the dough.
    if (doughReachable_ && !doughCollected_ && holds(dough_)) {
        doughCollected_ = true;
        dough_->setVisible(false);
        Chapter5Progress(*PlayerProfile::getInstance()).collectItem(kDough, nullptr, "");
        // The story moves on only from this one step; at another point in the chapter the dough is
        // collected and the progress left alone.
        if (profile->getStoryProgress("Ch5") == "act3_dough_not_found")
            profile->setStoryProgress("Ch5", "act3_peppertiti_conv4");
        return true;
    }
    // Returning before the penalty means that tapping the host costs nothing, and the false leaves
    // the tap to other listeners.
    if (isOnFullBodyFigure(touch)) return false;
    applyMissedTapPenalty();
    return false;
}

// Plays the change as one sequence of about 1.1 seconds: the hollow and frame 05 at 0.1, frame 06
// at 0.2, the fire gone at 0.3, cover frames at 0.5, 0.7 and 0.9, and the dough free at 1.1.
void SceneCiceroShop::switchOn() {
    namespace d = scene_cicero_shop_detail;
    // Set before the sequence starts, so that a tap during the animation cannot start it a second
    // time.
    switchedOn_ = true;
    story_sprites::showFrame(switch_, "CiceroShopSprites/switch_on");
    engine::Sprite* fire = fire_;
    engine::Sprite* cover = doughCover_;
    engine::Sprite* hollow = doughBackground_;
    auto wait = [](float seconds) { return engine::DelayTime::create(seconds); };
    runAction(engine::Sequence::create({wait(0.1f), engine::CallFunc::create([hollow, fire] {
                                            hollow->setVisible(true);
                                            // The burning loop must stop first, or its next step
                                            // would replace frame 05 with one of the flames.
                                            fire->stopAllActions();
                                            story_sprites::showFrame(fire, "CiceroShopSprites/fire05");
                                        }),
                                        wait(0.1f), story_sprites::frameStep(fire, "CiceroShopSprites/fire06"),
                                        wait(0.1f), engine::CallFunc::create([fire] { fire->setVisible(false); }),
                                        wait(0.2f), story_sprites::frameStep(cover, "CiceroShopSprites/dough_cover2"),
                                        wait(0.2f), story_sprites::frameStep(cover, "CiceroShopSprites/dough_cover3"),
                                        wait(0.2f), story_sprites::frameStep(cover, "CiceroShopSprites/dough_cover4"),
                                        wait(0.2f), engine::CallFunc::create([this, cover] {
                                            cover->setVisible(false);
                                            // Set last, in the same step that removes the cover,
                                            // so the dough can be taken exactly when it is in
                                            // plain view.
                                            doughReachable_ = true;
                                        })}));
}
