/*
 * Builds and runs the picture of the shop: street backdrop, door frame, floor, walls, counter and
 * the things standing on it. A config gathered from the player's profile goes to create, whose
 * init loads the sprite sheets, sizes the view from the street picture, and then adds the counter,
 * the base look and the player's decorations. Later calls swap the floor, wall, street or box
 * pictures, and custom events arrive through listeners registered at the end of the build. The
 * members that name sheets, textures and listeners double as the list of what the destructor must
 * release.
 */
#include "core/RemoteConfig.h"
#include "decor/ShopInteriorController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "decor/CounterDeliveryBox.h"
#include "decor/CounterPlant.h"
#include "decor/CounterQuestTablet.h"
#include "decor/CounterVase.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/InteriorReload.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/art/CounterSheets.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/decor/DecorThemes.h"

namespace shop_interior_detail {

// The view keeps the proportions of the original street picture: 1024 wide by 768 high.
constexpr float kViewAspect = 768.0f / 1024.0f;
// The counter's front edge: the line at this share of its height lies on the lower edge of the visible band.
constexpr float kCounterEdgeShare = 0.424f;
// The floor picture starts this share of the view's width below the view's top.
constexpr float kFloorTopShare = 0.272f;
// The evening darkens the street with a deep night blue.
const engine::Color4B kDimColour(0, 0, 20, 255);

// The street pictures of the story stages 0 to 16.
constexpr std::array<const char*, 17> kStageBackgrounds = {
    "backwall_bg",
    "revovurebg_dead",
    "stewardsbg",
    "saucesayer_broke",
    "door_opened",
    "door_closed",
    "pizzacon_gone",
    "bigdatapizza_construction",
    "bigdatapizza_dooropen",
    "bigdatapizza_dooropen",
    "bigdatapizza_doorbarred",
    "bigdatapizza_doorclosed",
    "bigdatapizza_gone",
    "zarena_pre",
    "zarena",
    "zarena_fig",
    "zarena_post",
};

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

}  // namespace shop_interior_detail

using namespace shop_interior_detail;

// Unpacks the config into the long init call, turning its integer flags into bools (nonzero is
// true). The caller gets an autoreleased view, so it must be added to a parent or retained to
// outlive the current frame.
ShopInteriorController* ShopInteriorController::create(uint8_t boxColourCode, int32_t storyStage,
                                                       ShopInteriorConfig config) {
    auto* view = new ShopInteriorController();
    if (!view->initWithConfig(config.boxSheet, boxColourCode, config.floorTexture, config.wallTexture, config.items,
                              storyStage, config.animated != 0, config.withCounterProps != 0, config.previewMode != 0,
                              config.venueKind)) {
        // The destructor also runs for a view whose init failed early, so the members it reads
        // need usable defaults from the moment of construction.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Besides reading, this writes the profile: the tablet case found among the items becomes the
// current one. It therefore has to run before create, because buildLaterCounterProps remembers the
// current case as the one to put back after a preview.
ShopInteriorConfig ShopInteriorController::configFromProfile() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    ShopInteriorConfig config;
    const DecorItemInfo floor = decor->getItemInCategory("2_SHOP_FLOOR", int32_t(profile->getCurrentFloor()));
    const DecorItemInfo wall = decor->getItemInCategory("1_SHOP_WALL", int32_t(profile->getCurrentWall()));
    const DecorItemInfo box = decor->getItemInCategory("3_KITCHEN_PIZZABOX", int32_t(profile->getCurrentZuzuzBox()));
    config.boxSheet = box.spriteName;
    // A floor or wall without a picture of its own leaves the view's plain backing; it asks for no file.
    config.floorTexture = floor.spriteName.empty() ? std::string() : floor.spriteName + ".ccz";
    config.wallTexture = wall.spriteName.empty() ? std::string() : wall.spriteName + ".ccz";
    std::string tabletCase;
    for (const DecorItemInfo& item : decor->getAvailableItemsInCategory("0_SHOP_ITEM")) {
        if (!item.inUse) continue;
        config.items.push_back(item);
        // The first tablet in use that names a sheet wins; later ones are still added to the items
        // but do not change the case. With no such tablet the case is stored as an empty string.
        if (item.subType == "MYPAD" && tabletCase.empty()) tabletCase = item.spriteSheets;
    }
    profile->setCurrentMyPadCase(tabletCase, WriteMode::Persistent);
    return config;
}

// Codes from 1 to 255 pass through unchanged; a box whose theme yields zero or a negative code is
// given colour 3.
uint8_t ShopInteriorController::boxColourCodeFromProfile() {
    const DecorItemInfo box = DecorManager::getInstance()->getItemInCategory(
        "3_KITCHEN_PIZZABOX", int32_t(PlayerProfile::getInstance()->getCurrentZuzuzBox()));
    const int32_t code = DecorThemes::colorCode(box.spriteSheets);
    return code > 0 ? uint8_t(code) : uint8_t(3);
}

std::string ShopInteriorController::chapterSheetFor(int chapter) {
    return CounterSheets::chapterInteriorSheet(chapter);
}

// Its table is indexed by story stage just like kStageBackgrounds, so the two must be extended
// together. Stage 5 gives chapter 3 and stage 13 gives chapter 5. A stage outside 0 to 16 gives an
// empty name, which the callers take to mean there is nothing to load.
std::string ShopInteriorController::streetSheetForStage(int32_t stage) {
    // The chapter whose sheet holds each stage's street picture (0: the shop's own sheet).
    constexpr std::array<int, 17> kStageChapters = {0, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5};
    if (stage < 0 || stage >= int32_t(kStageChapters.size())) return std::string();
    return chapterSheetFor(kStageChapters[size_t(stage)]);
}

// The order of the steps matters: sheets before the sprites that take frames from them, the view's
// size before the floor and walls that are placed by it, and the counter before whatever is
// measured from it or hung on it.
bool ShopInteriorController::initWithConfig(const std::string& boxSheet, uint8_t boxColourCode,
                                            const std::string& floorTexture, const std::string& wallTexture,
                                            const std::vector<DecorItemInfo>& items, int32_t storyStage, bool animated,
                                            bool withCounterProps, bool previewMode, int32_t venueKind) {
    if (!engine::Node::init()) return false;
    _previewMode = previewMode;
    _boxColourCode = boxColourCode;

    _interiorSheet = "Interior Sprites";
    _boxSheet = boxSheet;
    // The sheets are held before the first sprite is made, since the sprites below are created by
    // frame name. What is loaded here is paired with an unload in the destructor.
    SheetHolds::getInstance()->load(_interiorSheet);
    SheetHolds::getInstance()->load(_boxSheet);
    SheetHolds::getInstance()->load("Flame Sprites");
    _extraSheets = {"Delivery Sprites", "Street Car Sprites"};
    const std::string chapterSheet = chapterSheetFor(PlayerProfile::getInstance()->getCurrentChapter());
    if (!chapterSheet.empty()) _extraSheets.push_back(chapterSheet);
    // The street of the story's stage may still be an earlier chapter's (the empty lot opens chapter 5).
    const std::string stageSheet = streetSheetForStage(storyStage);
    // When the stage's street is in the current chapter's sheet, that sheet is already listed.
    // Adding it again would make the destructor's loop unload it twice.
    if (!stageSheet.empty() && stageSheet != chapterSheet) _extraSheets.push_back(stageSheet);
    for (const std::string& sheet : _extraSheets) SheetHolds::getInstance()->load(sheet);
    // The answer is kept rather than asked again at the end: if the season changed while the view
    // was open, the destructor would otherwise release a sheet that was never loaded, or keep one
    // that was.
    _winterActive = SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active();
    if (_winterActive) SheetHolds::getInstance()->load("Winter");

    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _venueKind = venueKind;
    _storyStage = storyStage;

    _background = engine::Sprite::createWithSpriteFrameName(backgroundFrameForStage(storyStage));
    _background->setAnchorPoint(engine::Vec2(0, 1));
    _background->setCascadeOpacityEnabled(true);
    _background->setCascadeColorEnabled(true);
    _background->setTag(kBackgroundTag);
    addChild(_background, 0);

    const float w = _background->getContentSize().width;
    // The height comes from the width and not from the picture's own height: a street picture 1024
    // wide gives a view 768 high. The background hangs from the top edge, as do the hydrant, door
    // frame, floor and walls, so a picture of another height still lines up there.
    setContentSize(engine::Size(w, w * kViewAspect));
    setAnchorPoint(engine::Vec2(0, 1));
    const float H = getContentSize().height;
    _background->setPosition(0, H);

    engine::Sprite* hydrant = engine::Sprite::createWithSpriteFrameName("backwall_hydrant");
    hydrant->setAnchorPoint(engine::Vec2(0, 1));
    hydrant->setPosition(0, H);
    hydrant->setName("backwall_hydrant");
    addChild(hydrant, 5);

    _backwallFrame = engine::Sprite::createWithSpriteFrameName("backwall_frame");
    _backwallFrame->setAnchorPoint(engine::Vec2(0, 1));
    _backwallFrame->setPosition(0, H);
    addChild(_backwallFrame, 11);

    // The dim layer covers the street picture exactly.
    const engine::Size backgroundSize = _background->getContentSize();
    _dimLayer = engine::LayerColor::create(kDimColour, backgroundSize.width, backgroundSize.height);
    _dimLayer->setAnchorPoint(engine::Vec2::ZERO);
    _dimLayer->setPosition(0, H - backgroundSize.height);
    _dimLayer->setOpacity(0);
    // Layer 9 lies over the street (0) and the hydrant (5) but under the floor (10), the door
    // frame (11) and the walls (12), so raising its opacity darkens the outside and leaves the
    // room lit.
    addChild(_dimLayer, 9);

    setFloorTexture(floorTexture);
    setWallTexture(wallTexture);

    _counter = engine::Sprite::createWithSpriteFrameName("counter_default");
    _counter->setCascadeOpacityEnabled(true);
    _counter->setCascadeColorEnabled(true);
    _counter->setAnchorPoint(engine::Vec2::ZERO);
    _counter->setPosition(0, 0);
    addChild(_counter, 101);
    // From the default set, just the floor, wall, door frame and counter are taken, so that its
    // other pieces do not appear beside the player's own choice. This look goes in before the
    // player's items, which are placed further down.
    std::vector<DecorItemInfo> baseLook;
    for (const DecorItemInfo& record : DecorManager::getInstance()->getItemsBySet("DEFAULT")) {
        if (record.category == "2_SHOP_FLOOR" || record.category == "1_SHOP_WALL" || record.subType == "DOORFRAME" ||
            record.subType == "COUNTER")
            baseLook.push_back(record);
    }
    placeDecorations(baseLook, animated);
    // The base look may have repainted the counter, so its size is settled only now.
    // On a window wider than 4:3 the view's lower part falls below the screen: raise the counter until its
    // front edge sits on the lower edge of what is seen.
    liftCounterForWideWindow(false);

    // These spots are shares of the counter's size as the base look left it, and this method does
    // not measure again after the player's items are placed. A counter of 1000 by 300 puts the box
    // stack at (313, 153.3), the slide spot at (273, 58.2) and the gift box at (108, 208.2).
    const engine::Size counterSize = _counter->getContentSize();
    _counterBoxSpot = engine::Vec2(0.313f * counterSize.width, 0.511f * counterSize.height);
    _counterBoxSlideSpot = engine::Vec2(0.273f * counterSize.width, 0.194f * counterSize.height);
    _giftBoxSpot = engine::Vec2(0.108f * counterSize.width, 0.694f * counterSize.height);
    placeCounterBoxes();

    placeDecorations(items, animated);

    _musicItems.previewMode = _previewMode;
    if (_previewMode && AudioManager::getExistingInstance()) {
        // Both names start equal, so the destructor can tell from a difference that the music was
        // changed during the preview. The track has to be noted at the build, before anything in
        // the view can be tapped.
        _musicItems.musicAtBuild = AudioManager::getInstance()->getCurrentMusicName();
        _musicItems.currentMusic = _musicItems.musicAtBuild;
    }
    _crowd.setBackground(_background);
    buildLaterCounterProps(animated, withCounterProps);

    // This box is a child of the view at layer 100, just beneath the counter at 101, so the
    // counter covers the part they share. It is separate from _deliveryBox, which hangs on the
    // counter itself. Both start hidden.
    _deliveryBoxSprite = engine::Sprite::createWithSpriteFrameName("Delivery Sprites/box1");
    _deliveryBoxSprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    _deliveryBoxSprite->setVisible(false);
    _deliveryBoxSprite->setCascadeOpacityEnabled(true);
    _deliveryBoxSprite->setCascadeColorEnabled(true);
    _deliveryBoxSprite->setPosition(0.5f * counterSize.width, 0.15f * counterSize.height);
    engine::Sprite* lid = engine::Sprite::createWithSpriteFrameName("Delivery Sprites/box2");
    lid->setAnchorPoint(engine::Vec2::ZERO);
    lid->setName("animation");
    _deliveryBoxSprite->addChild(lid);
    addChild(_deliveryBoxSprite, 100);

    // Listeners come last because their handlers use the finished view; onInteriorReload, for one,
    // reads _background without testing it.
    addListeners();
    return true;
}

// Builds the hidden stack of five boxes. They share one position and differ in their anchor alone:
// it drops by 0.18 per box, which lifts the picture by 18% of its height. Box 0 has anchor 0.5 and
// box 4 has 0.5 - 0.72 = -0.22, so the top box sits 72% of a box height above the bottom one.
void ShopInteriorController::placeCounterBoxes(int z) {
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(_boxSheet + "/counterbox");
        box->setName("counterBox_" + std::to_string(i));
        box->setPosition(_counterBoxSpot);
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f - 0.18f * float(i)));
        box->setVisible(false);
        _counter->addChild(box, z);
        _counterBoxes.emplace_back(box);
    }
}

// Works from the view's top downwards: x is the lower edge of what the window shows, assuming the
// view fills the window's width, and t is the counter's front edge, both negative. With W 1024, H
// 768, a counter 300 high and a 16:9 window, x is -576 and t is 127.2 - 768 = -640.8, so the edge
// lies 64.8 too low. At 4:3, x is -768 and nothing moves.
void ShopInteriorController::liftCounterForWideWindow(bool withBackground) {
    if (!_counter) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float counterHeight = _counter->getContentSize().height;
    if (window.height <= 0 || counterHeight <= 0) return;
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const float ratio = window.width / window.height;
    const float x = -W / ratio;
    const float t = kCounterEdgeShare * counterHeight - H;
    if (x <= t) return;
    // A negative anchor raises the picture without touching its position: in the example above
    // -64.8 / 300 = -0.216, which lifts it by 64.8. The value is computed from scratch, so
    // repeated calls do not add up.
    _counter->setAnchorPoint(engine::Vec2(0, (t - x) / counterHeight));
    // The street is raised by the same distance as the counter, measured from its normal place at
    // H.
    if (withBackground && _background) _background->setPositionY(H + (x - t));
}

void ShopInteriorController::placeDecorations(const std::vector<DecorItemInfo>& items, bool animated) {
    for (const DecorItemInfo& record : items) createDecorNode(record, animated);
}

// The record is taken by value, so the copy can be moved on to the factory while the caller's list
// stays intact.
void ShopInteriorController::createDecorNode(DecorItemInfo record, bool animated) {
    _decorFactory.createDecorNode(std::move(record), animated);
}

// The tip amount belongs to the view and not to the jar node, so a jar placed later takes over the
// current level at once.
void ShopInteriorController::onTipJarPlaced(engine::Node* jar) {
    _tipJar = jar;
    setTipJarLevel(_tipJarAmount);
}

// Changes the pictures of the existing boxes and leaves their places, names and visibility alone.
// The new sheet's frames should be loaded by then, and a later placeCounterBoxes uses the new name
// too.
void ShopInteriorController::setBoxSheet(const std::string& sheet) {
    _boxSheet = sheet;
    for (const auto& box : _counterBoxes)
        box->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(sheet + "/counterbox"));
}

// Must run after the player's items are placed, because the pot and the vase are fetched from the
// decoration factory. The casts let a missing or different kind of plant or vase pass by
// untouched.
void ShopInteriorController::buildLaterCounterProps(bool animated, bool withCounterProps) {
    // The case the view's end puts back after a preview, also for a view built without its tablet.
    _mypadCaseAtBuild = PlayerProfile::getInstance()->getCurrentMyPadCase(false);
    // The plant pot stands with the counter props; a preview shows it without its status icon.
    if (auto* pot = dynamic_cast<CounterPlant*>(_decorFactory.getPlantPot())) {
        pot->setVisible(withCounterProps);
        if (_previewMode) pot->hideStatusIcon();
    }
    // The vase too; in a preview it cannot be watered.
    if (auto* vase = dynamic_cast<CounterVase*>(_decorFactory.getFlowerVase())) {
        vase->setVisible(withCounterProps);
        if (_previewMode) vase->disableWatering();
    }
    if (withCounterProps) buildTablet(_counter);
    const engine::Size counterSize = _counter->getContentSize();
    _deliveryBox = CounterDeliveryBox::create();
    if (_deliveryBox) {
        _deliveryBox->setVisible(false);
        _deliveryBox->setPosition(0.32f * counterSize.width, 0.55f * counterSize.height);
        _counter->addChild(_deliveryBox);
    }
    // Flames need both flags, so a still view or one without counter props ends here, with its
    // delivery box already made.
    if (!animated || !withCounterProps) return;
    DecorManager* decor = DecorManager::getInstance();
    const engine::Size street = _background->getContentSize();
    if (decor->isCandleSetPlaced()) _flames.addCandleFlames(this, street);
    if (decor->isFireplaceSetPlaced()) _flames.addFireplace(this, street, _decorFactory.getFestiveLamppost());
}

// The callbacks capture the raw view pointer, so each listener is stored in a member and removed
// in the destructor. A new listener needs a place in that removal list as well, or its event would
// reach a deleted view.
void ShopInteriorController::addListeners() {
    _interiorReloadListener = dispatcher()->addCustomEventListener(
        kInteriorReloadEvent, [this](engine::EventCustom* event) { onInteriorReload(event); });
    _mascotSkinListener = dispatcher()->addCustomEventListener(
        "MASCOT_SKIN_CHANGED", [this](engine::EventCustom* event) { reloadMascot(event); });
    _promoPosterListener = dispatcher()->addCustomEventListener("UPDATE_PROMO_POSTER",
                                                                [this](engine::EventCustom*) { updatePromoPoster(); });
    _openMypadAchievementListener = dispatcher()->addCustomEventListener(
        kOpenMypadAchievementEvent, [this](engine::EventCustom*) { onOpenMypadAchievement(); });
    _openMypadEventsListener = dispatcher()->addCustomEventListener(
        kOpenMypadEventsEvent, [this](engine::EventCustom*) { onOpenMypadEvents(); });
    _mypadSkinListener = dispatcher()->addCustomEventListener(kMypadSkinChangedEvent,
                                                              [this](engine::EventCustom*) { rebuildMypadDevice(); });
}

void ShopInteriorController::onInteriorReload(engine::EventCustom* /*event*/) {
    reloadInterior(*this, _decorFactory, _flames, _background->getContentSize());
}

// Returns the world height of the line where the back wall meets the floor, using the same share
// as setFloorTexture. In a view 1024 by 768 that is 768 - 278.5 = 489.5 before conversion. If a
// visible door frame reaches lower, its foot counts instead.
float ShopInteriorController::backWallFootInWorld() const {
    const float W = getContentSize().width;
    float foot = convertToWorldSpace(engine::Vec2(0, getContentSize().height - kFloorTopShare * W)).y;
    // The door frame's posts stand a little on the floor; its picture is painted only where its frame says.
    if (_backwallFrame && _backwallFrame->isVisible() && _backwallFrame->getTextureRect().size.height > 0)
        foot = std::min(foot, _backwallFrame->convertToWorldSpace(_backwallFrame->getOffsetPosition()).y);
    return foot;
}

// Replaces the floor and frees the old picture from the cache. The old file name is needed for
// that, so _floorTextureFile is overwritten afterwards. If the new picture cannot be loaded,
// _floor stays null and no floor is drawn.
void ShopInteriorController::setFloorTexture(const std::string& file) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (_floor) {
        _floor->stopAllActions();
        _floor->removeFromParent();
        _floor = nullptr;
        textures->removeTextureForKey(engine::TextureCache::keyForPath(_floorTextureFile));
    }
    _floorTextureFile = file;
    engine::Texture2D* texture = textures->addImage(file);
    if (!texture) return;
    _floor = engine::Sprite::createWithTexture(texture);
    // A floor laid while it rains or snows takes the weather's tint straight away, matching the
    // walls. Rain is tested first and wins if both nodes exist.
    if (_rainNode) _floor->setColor(_weatherTints[1]);
    else if (_snowNode) _floor->setColor(_weatherTints[3]);
    const float W = getContentSize().width;
    _floor->setAnchorPoint(engine::Vec2(0, 1));
    _floor->setPosition(0, getContentSize().height - kFloorTopShare * W);
    addChild(_floor, 10);
    if (file == "floor_poolglasstiles.ccz") {
        // The pool floor ripples through its three pictures.
        engine::Sprite* floor = _floor;
        // Makes one step of the ripple. The picture is looked up when the step runs, and if it
        // cannot be loaded the floor keeps the one it has. Three pictures of 0.4 s each give a
        // loop of 1.2 s, which ends when the floor's actions are stopped.
        auto show = [floor](const char* picture) {
            return engine::CallFunc::create([floor, picture] {
                if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(picture)) floor->setTexture(t);
            });
        };
        _floor->runAction(engine::RepeatForever::create(engine::Sequence::create(
            show("floor_poolglasstiles.ccz"), engine::DelayTime::create(0.4f), show("floor_poolglasstiles02.ccz"),
            engine::DelayTime::create(0.4f), show("floor_poolglasstiles03.ccz"), engine::DelayTime::create(0.4f))));
    }
}

// One picture serves both halves: the left hangs from the top left corner and the right is its
// mirror image hung from the top right. The halves are created and removed as a pair, so either
// both pointers are set or both are null.
void ShopInteriorController::setWallTexture(const std::string& file) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (_wallLeft && _wallRight) {
        _wallLeft->removeFromParent();
        _wallRight->removeFromParent();
        _wallLeft = _wallRight = nullptr;
        textures->removeTextureForKey(engine::TextureCache::keyForPath(_wallTextureFile));
    }
    _wallTextureFile = file;
    engine::Texture2D* texture = textures->addImage(file);
    if (!texture) return;
    _wallLeft = engine::Sprite::createWithTexture(texture);
    _wallRight = engine::Sprite::createWithTexture(texture);
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    for (engine::Sprite* half : {_wallLeft, _wallRight}) {
        if (_rainNode) half->setColor(_weatherTints[1]);
        else if (_snowNode) half->setColor(_weatherTints[3]);
    }
    _wallLeft->setAnchorPoint(engine::Vec2(0, 1));
    _wallLeft->setPosition(0, H);
    _wallRight->setAnchorPoint(engine::Vec2(1, 1));
    _wallRight->setFlippedX(true);
    _wallRight->setPosition(W, H);
    addChild(_wallLeft, 12);
    addChild(_wallRight, 12);
    // The shine is added last, when both wall halves are already in the view.
    if (file == "wall_star_struck.ccz") addStarStruckShine();
}

void ShopInteriorController::update(float dt) {
    updateRain(dt);
    updateSnow(dt);
    // The clock moves after the weather, so during updateRain and updateSnow it still shows the
    // time before this frame.
    _elapsedTime += dt;
}

// Takes any stage number: -1 or 17, for example, gives the first picture. streetSheetForStage
// gives an empty name for the same stages, so no extra sheet is loaded for them.
std::string ShopInteriorController::backgroundFrameForStage(int32_t stage) {
    if (stage >= 0 && stage < int32_t(kStageBackgrounds.size())) return kStageBackgrounds[size_t(stage)];
    // A stage without a picture of its own shows the plain street (said once per stage, not every frame).
    engine::logOnce("shopinterior.stage." + std::to_string(stage),
                    "ShopInteriorController: no street picture for story stage %d; the plain street shows", stage);
    return kStageBackgrounds[0];
}

// Going from stage 12 to 13 moves from chapter 4's sheet to chapter 5's, which must be loaded
// before its frame is asked for. Listing the sheet prevents a second load on a later call and lets
// the destructor release it; sheets of earlier stages stay held until then.
void ShopInteriorController::setBackdropState(int32_t stage) {
    _storyStage = stage;
    const std::string sheet = streetSheetForStage(stage);
    if (!sheet.empty() && std::find(_extraSheets.begin(), _extraSheets.end(), sheet) == _extraSheets.end()) {
        SheetHolds::getInstance()->load(sheet);
        _extraSheets.push_back(sheet);
    }
    if (_background) _background->setSpriteFrame(backgroundFrameForStage(stage));
}

// The print event goes out whichever register stands on the counter. The animation and typing
// sounds below belong to the light wood register alone.
void ShopInteriorController::printRegisterReceipt() {
    dispatcher()->dispatchCustomEvent(kRegisterPrintEvent);
    engine::Node* reg = _decorFactory.getCounterItem();
    if (!reg || reg->getName() != "light_wood_register") return;
    std::vector<engine::SpriteFrame*> frames;
    for (int round = 0; round < 2; ++round)
        for (const char* name :
             {"sprites/light_wood_register2", "sprites/light_wood_register3", "sprites/light_wood_register"})
            frames.push_back(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name));
    // Two rounds of three frames at 0.1 s last 0.6 s. Each round ends on the plain register
    // picture, so the register is left looking as it does at rest.
    reg->runAction(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.1f)));
    auto typeSound = engine::CallFunc::create(
        [] { AudioManager::getInstance()->playEffect("Audio/typereceipt" + std::to_string(randomInt(3) + 1)); });
    auto typeSound2 = engine::CallFunc::create(
        [] { AudioManager::getInstance()->playEffect("Audio/typereceipt" + std::to_string(randomInt(3) + 1)); });
    auto typeSound3 = engine::CallFunc::create(
        [] { AudioManager::getInstance()->playEffect("Audio/typereceipt" + std::to_string(randomInt(3) + 1)); });
    // Runs alongside the animation, with sounds at 0, 0.15 and 0.45 s. Each callback draws its
    // number when it plays, so the three sounds can differ.
    reg->runAction(engine::Sequence::create(typeSound, engine::DelayTime::create(0.15f), typeSound2,
                                            engine::DelayTime::create(0.3f), typeSound3));
}

// Managers are mostly reached through getExistingInstance, so that tearing down a view at shutdown
// does not create them anew. Child nodes are still alive in this body; they go when the base class
// is destroyed.
ShopInteriorController::~ShopInteriorController() {
    // A previewed tablet case goes; the player's own case is current again and its sheet held as at the build.
    if (_mypadCasePreviewed) {
        // The previewed sheet is released before the player's own is loaded again, and an empty
        // name on either side is skipped.
        SheetHolds* holds = SheetHolds::getExistingInstance();
        if (holds && !_previewMypadCaseSheet.empty()) holds->unload(_previewMypadCaseSheet);
        if (PlayerProfile* profile = PlayerProfile::getExistingInstance()) {
            profile->setCurrentMyPadCase(_mypadCaseAtBuild, WriteMode::Active);
            if (holds && !_mypadCaseAtBuild.empty()) holds->load(_mypadCaseAtBuild);
        }
    }
    // Mirrors the loads made in init and setBackdropState. A sheet loaded there without being
    // recorded would never be released here.
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) {
        holds->unload(_interiorSheet);
        holds->unload(_boxSheet);
        holds->unload("Flame Sprites");
        for (const std::string& sheet : _extraSheets) holds->unload(sheet);
        if (_winterActive) holds->unload("Winter");
    }
    // A record player tapped in a preview changed the music: the scene below gets its own back.
    if (_musicItems.currentMusic != _musicItems.musicAtBuild && AudioManager::getExistingInstance())
        AudioManager::getInstance()->playMusic(_musicItems.musicAtBuild);
    if (engine::TextureCache* textures = engine::TextureCache::getExistingInstance()) {
        if (!_floorTextureFile.empty())
            textures->removeTextureForKey(engine::TextureCache::keyForPath(_floorTextureFile));
        if (!_wallTextureFile.empty())
            textures->removeTextureForKey(engine::TextureCache::keyForPath(_wallTextureFile));
    }
    // A view that failed before addListeners has no listeners to give back, hence the test on each
    // pointer.
    for (engine::EventListenerCustom* listener :
         {_interiorReloadListener, _mascotSkinListener, _promoPosterListener, _openMypadAchievementListener,
          _openMypadEventsListener, _mypadSkinListener})
        if (listener) dispatcher()->removeEventListener(listener);
    if (!_mascotSheet.empty())
        if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(_mascotSheet);
}
