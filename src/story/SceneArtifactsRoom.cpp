/*
 * Builds a searchable room for a visit and settles what each touch in it finds. createScene takes
 * over a running visit clock, and the destructor hands the elapsed time back through onClosed_,
 * with whether a dialogue ended the visit. buildScene reads the profile and lays out sprites on
 * the background picture; onRoomTouch then tests the places in a fixed order and records finds in
 * the profile. The found flags keep their opening values, so what happens during the visit is
 * tracked by the uncovered flags and by sprite visibility.
 */
#include "story/SceneArtifactsRoom.h"
#include "story/StorySprites.h"

#include "characters/Character.h"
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
#include "game/SheetHolds.h"
#include "ui/CoinMeter.h"
#include "game/story/Chapter5Progress.h"

namespace scene_artifacts_room_detail {

constexpr const char* kSheet = "ArtifactsRoomSprites";
constexpr const char* kCutter = "zuzuz_cutter";
constexpr float kCoverFrameSeconds = 0.1f;

}  // namespace scene_artifacts_room_detail

engine::Scene* SceneArtifactsRoom::createScene(float elapsed, const ClosedCallback& onClosed) {
    SceneArtifactsRoom* room = create();
    if (!room) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(room);
    room->continueClockAt(elapsed);
    // Set only on a finished room, so one whose init fails goes away without calling back.
    room->onClosed_ = onClosed;
    return scene;
}

SceneArtifactsRoom* SceneArtifactsRoom::create() {
    return engine::autoreleaseIfInit(new SceneArtifactsRoom(),
                                     [](SceneArtifactsRoom* room) { return room->VisitingScene::init("", true); });
}

SceneArtifactsRoom::~SceneArtifactsRoom() {
    if (roomListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(roomListener_);
    // Pairs with the load in buildScene; asking for the existing instance avoids creating one
    // during shutdown.
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(scene_artifacts_room_detail::kSheet);
    if (onClosed_) {
        // The callback is copied to a local and the member cleared before the call, so it can run
        // just once. The base classes are destroyed after this body, so their clock can still be
        // read.
        const ClosedCallback closed = onClosed_;
        onClosed_ = nullptr;
        closed(getClock().elapsed(), leftByDialogue_);
    }
}

void SceneArtifactsRoom::buildScene() {
    namespace d = scene_artifacts_room_detail;
    setName("artifactsRoom");
    SheetHolds::getInstance()->load(d::kSheet);
    buildTallPicture("scene_artifacts_room_background.ccz", 0.5f);
    const engine::Size picture = background_->getContentSize();
    PlayerProfile* profile = PlayerProfile::getInstance();
    found5_ = profile->isChapter5StonePieceCollected(kFirstPiece);
    found6_ = profile->isChapter5StonePieceCollected(kSecondPiece);
    act2_ = profile->getChapter5CurrentAct() >= 2;

    if (engine::Sprite* foreground = engine::Sprite::create("scene_artifacts_room_foreground.ccz")) {
        foreground->setName("roomForeground");
        foreground->setPosition(picture.width / 2, picture.height / 2);
        // Inside the background the cutter lies at 1, the dough at 2, this foreground at 3, piece
        // 1 and the compartment at 4 and the first cover at 5, so the foreground can hide parts of
        // the first two but not the pieces.
        background_->addChild(foreground, 3);
    }

    piece1Cover_ = story_sprites::frameSprite("ArtifactsRoomSprites/piece1_cover1");
    piece1Cover_->setName("piece1Cover");
    piece1Cover_->setPosition(0.7547f * picture.width, 0.8068f * picture.height);
    piece1Cover_->setVisible(!found5_);
    background_->addChild(piece1Cover_, 5);
    piece1_ = story_sprites::frameSprite("ArtifactsRoomSprites/piece1");
    piece1_->setName("piece1");
    piece1_->setPosition(piece1Cover_->getPosition());
    piece1_->setVisible(!found5_);
    background_->addChild(piece1_, 4);
    if (!found5_ && profile->isCh5EvidenceHighlight("piece1")) sparkles_[0] = addGoldenSparkle(piece1_, 2.0f, 2.0f);

    piece2Compartment_ = story_sprites::frameSprite("ArtifactsRoomSprites/piece2_background");
    piece2Compartment_->setName("piece2Compartment");
    piece2Compartment_->setPosition(0.1116f * picture.width, 0.2012f * picture.height);
    // On a return visit after the find, the compartment is drawn open and empty; before it, the
    // box and the children in it are hidden until touched.
    piece2Compartment_->setVisible(found6_);
    background_->addChild(piece2Compartment_, 4);
    const engine::Size box = piece2Compartment_->getContentSize();
    piece2_ = story_sprites::frameSprite("ArtifactsRoomSprites/piece2");
    piece2_->setName("piece2");
    piece2_->setPosition(box.width / 2, box.height / 2);
    piece2_->setVisible(!found6_);
    piece2Compartment_->addChild(piece2_, 1);
    piece2Cover_ = story_sprites::frameSprite(found6_ ? "ArtifactsRoomSprites/piece2_cover2"
                                                      : "ArtifactsRoomSprites/piece2_cover1");
    piece2Cover_->setName("piece2Cover");
    const engine::Size cover = piece2Cover_->getContentSize();
    // The cover's right edge meets the compartment's left edge: a cover 80 by 120 is centred at
    // (-40, 60) and spans x from -80 to 0.
    piece2Cover_->setPosition(-0.5f * cover.width, 0.5f * cover.height);
    piece2Compartment_->addChild(piece2Cover_, 2);
    if (!found6_ && profile->isCh5EvidenceHighlight("piece2")) sparkles_[1] = addGoldenSparkle(piece2_, 2.0f, 2.0f);

    if (act2_) {
        cutter_ = story_sprites::frameSprite("ArtifactsRoomSprites/cutter");
        cutter_->setName("cutter");
        cutter_->setPosition(0.374f * picture.width, 0.27f * picture.height);
        // The cutter is created throughout act 2, but shown just while its evidence step is -1.
        cutter_->setVisible(profile->getCh5EvidenceStep(d::kCutter) == -1);
        background_->addChild(cutter_, 1);
        if (cutter_->isVisible() && profile->isCh5EvidenceHighlight(d::kCutter))
            sparkles_[2] = addGoldenSparkle(cutter_, 2.0f, 2.0f);
    }
    engine::Sprite* dough =
        story_sprites::frameSprite(act2_ ? "ArtifactsRoomSprites/dough_stolen" : "ArtifactsRoomSprites/dough_frozen");
    dough->setName("dough");
    dough->setPosition(0.499f * picture.width, 0.411f * picture.height);
    background_->addChild(dough, 2);

    hotspots_ = addItemHotspots("Artifacts");

    roomListener_ = engine::EventListenerTouchOneByOne::create();
    roomListener_->setSwallowTouches(true);
    roomListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onRoomTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(roomListener_, this);
    // The stay price and the music go on from the arena.
}

void SceneArtifactsRoom::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Octavia");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

void SceneArtifactsRoom::confirmLeave() { engine::Director::getInstance()->popScene(); }

void SceneArtifactsRoom::onVisitTimeUp() { playTimeUp("ch5_octavia_leave2_1"); }

void SceneArtifactsRoom::leaveVisitScene() {
    // Set before the sequence starts, since the destructor passes it to onClosed_.
    leftByDialogue_ = true;
    runLeaveSequence(false);
}

void SceneArtifactsRoom::tryToStay() {
    if (gemMeter_) gemMeter_->refresh(0.0f);
    say(dialogueFigure_, "ch5_octavia_stay_1");
}

// Returns true when the touch landed on something to act on. Order matters: hotspots come first,
// then the cutter, piece 1 and piece 2, so where places overlap the earlier one wins and the rest
// see nothing.
bool SceneArtifactsRoom::onRoomTouch(engine::Touch* touch) {
    namespace d = scene_artifacts_room_detail;
    if (busy_ != kIdle) return false;
    auto holds = [touch](engine::Node* node) { return node && touchHits(node, touch); };
    for (engine::Node* spot : hotspots_) {
        if (act2_ && spot->getTag() == kItemGoneInAct2) continue;
        if (!holds(spot)) continue;
        Chapter5Progress(*PlayerProfile::getInstance()).collectItem(spot->getTag(), nullptr, "zarena");
        return true;
    }
    if (cutter_ && holds(cutter_)) {
        Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence(d::kCutter);
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Progress moves only from the not-found state, so a story already further on is not set
        // back.
        if (profile->getStoryProgress("Ch5") == "act2_zuzuz_cutter_not_found")
            profile->setStoryProgress("Ch5", "act2_zuzuz_cutter_found");
        profile->setCh5CallCharacterStep("N", "artifact_room");
        cutter_->setVisible(false);
        if (sparkles_[2]) sparkles_[2]->setVisible(false);
        return true;
    }
    // found5_ is what the profile said when the room was built. The cover's area stays the target
    // after the cover is hidden, so the first touch lifts it and a later one takes the piece.
    if (!found5_ && holds(piece1Cover_)) {
        if (!piece1Uncovered_) {
            liftPiece1Cover();
        } else if (piece1_->isVisible()) {
            Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(kFirstPiece);
            piece1_->setVisible(false);
            if (sparkles_[0]) sparkles_[0]->setVisible(false);
        }
        // Claimed even when the piece is already taken, so a touch on the empty place costs no
        // penalty.
        return true;
    }
    // The hidden compartment answers on its place even while it is not drawn.
    if (found6_ || !holds(piece2Compartment_)) {
        // The figure is no miss: the touch is passed on without a penalty.
        if (isOnFullBodyFigure(touch)) return false;
        applyMissedTapPenalty();
        return false;
    }
    if (!piece2Uncovered_) {
        // The compartment appears with its first cover frame; a tenth of a second later the frame
        // changes, and only then does the flag let a touch take the piece.
        piece2Compartment_->setVisible(true);
        piece2Cover_->runAction(
            engine::Sequence::create(engine::DelayTime::create(d::kCoverFrameSeconds),
                                     story_sprites::frameStep(piece2Cover_, "ArtifactsRoomSprites/piece2_cover2"),
                                     engine::CallFunc::create([this] { piece2Uncovered_ = true; })));
    } else if (piece2_->isVisible()) {
        Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(kSecondPiece);
        piece2_->setVisible(false);
        if (sparkles_[1]) sparkles_[1]->setVisible(false);
    }
    return true;
}

void SceneArtifactsRoom::liftPiece1Cover() {
    namespace d = scene_artifacts_room_detail;
    const float t = d::kCoverFrameSeconds;
    // The cover changes frame at 0.1, 0.2 and 0.3 seconds and is hidden at 0.4. The flag is set in
    // that last step, so the piece cannot be collected while the cover still shows.
    piece1Cover_->runAction(engine::Sequence::create(
        engine::DelayTime::create(t), story_sprites::frameStep(piece1Cover_, "ArtifactsRoomSprites/piece1_cover2"),
        engine::DelayTime::create(t), story_sprites::frameStep(piece1Cover_, "ArtifactsRoomSprites/piece1_cover3"),
        engine::DelayTime::create(t), story_sprites::frameStep(piece1Cover_, "ArtifactsRoomSprites/piece1_cover4"),
        engine::DelayTime::create(t), engine::CallFunc::create([this] {
            piece1Cover_->setVisible(false);
            piece1Uncovered_ = true;
        })));
}
