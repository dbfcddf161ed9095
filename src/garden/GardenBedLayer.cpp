// The bed close-up: its build and layout, the seed bags, the tools, the Green Thumb meter, the timers and the
// ways out. Taps and actions are in GardenBedLayerActions.cpp, pictures in GardenBedLayerPictures.cpp, the
// lessons in GardenBedLayerLessons.cpp.
#include "game/seasons/SeasonCalendar.h"
#include "game/garden/GardenGrowth.h"
#include "game/garden/GardenSeeds.h"
#include "garden/GardenBedLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/garden/GardenBedRules.h"
#include "game/net/Analytics.h"
#include "game/story/StonePieces.h"
#include "garden/GardenPlantStatusPopup.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LayoutMarks.h"
#include "ui/HUDLayer.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace garden_bed_layer_detail {

// The sheets every picture here comes from. init() takes a hold on each one and notes it in
// sheets_, and the destructor gives back exactly what is noted there, so a sheet added to this
// list is released without further changes.
constexpr const char* kSheets[] = {"Ch4 Garden Sprites", "Plant Sprites", "Garden Inventory"};
constexpr const char* kTimerKey = "GardenTimerUpdate";
constexpr const char* kEnteredKey = "garden-bed_entered";
constexpr const char* kMetersEvent = "GARDEN_HUD_UPDATE_METERS";
constexpr const char* kGreenThumbEvent = "ADD_GREEN_THUMB";
constexpr const char* kMusicEvent = "CHECK_TO_PLAY_BGM";
constexpr const char* kClick = "Audio/Button Forward";
// The pause menu's garden variant: the seed shop opens on the garden tabs.
constexpr int kGardenShopFlags = 3;
// Stacking in the background and in the bed node.
constexpr int kDecorZ = 0, kBedZ = 2, kInventoryZ = 23, kButtonZ = 45, kNightZ = 51, kHudZ = 52;
// These orders apply among the children of bedNode_ only, while the line above orders the children
// of background_. The popup's 50 therefore puts it over soil, frame, weeds and plants, but the
// whole bed still draws at 2 in the background, under the bags at 23 and the tools near 45.
constexpr int kSoilZ = 1, kFrameZ = 2, kWeedZ = 22, kPlantZ = 26, kPopupZ = 50;
const engine::Color3B kGround(204, 194, 107);
const engine::Color3B kHalloweenGround(168, 150, 111);
const engine::Color3B kGreenThumbColour(140, 187, 93);
const engine::Color3B kNight(0, 0, 20);
constexpr float kThumbBarScale = 1.5f;
// One full swing of the hint icon: four scales of half a second each, so two seconds a loop. It
// ends on 0.75, the scale the icon is built with, so the loop restarts without a jump. kBob does
// the same around 1.0 for the ready icon.
constexpr float kPulse[4] = {0.675f, 0.75f, 0.825f, 0.75f};
constexpr float kPulseStep = 0.5f;
constexpr float kBobStep = 0.5f;
constexpr float kBob[4] = {0.9f, 1.0f, 1.1f, 1.0f};
// A bag holds more than the button can say.
constexpr int32_t kMostShown = 99;

engine::Sprite* frameSprite(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }

// Caps what is shown, not what is owned: 99 gives "99", 100 gives "99+", and a negative count
// gives "0".
std::string countText(int32_t count) { return count > kMostShown ? "99+" : std::to_string(std::max(0, count)); }

// Builds an endless loop of eased scale steps. The scales are absolute targets, so the loop
// settles into the same rhythm whatever scale the node had before. An endless action has no
// duration and can't be an item of a Sequence, which is why callers start it from a CallFunc.
engine::Action* pulse(const float (&scales)[4], float step) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (float scale : scales) steps.push_back(engine::EaseInOut::create(engine::ScaleTo::create(step, scale), 2.0f));
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

std::string bitmapFont() { return getBitmapFontName(getGameLanguageCode(false), false); }

// A count on a dark rounded badge of `box`, so it reads on a seed bag and on a beige tile alike; the label keeps
// the badge's size and a long count ("99+") shrinks to fit inside it. The badge shows and hides with the label.
void putOnBadge(AdvLabel* label, const engine::Size& box) {
    // The label gets fixed dimensions first, because shrinking works against a set box and the
    // badge is centred on that same box.
    label->setDimensions(box.width, box.height);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    if (engine::ui::Scale9Sprite* badge =
            engine::ui::Scale9Sprite::createWithSpriteFrameName("Gardenbed/count_badge")) {
        // The badge is wider than the text box by 0.3 of its height, which leaves room for the
        // rounded ends: a 34 by 22 box gets a badge of 40.6 by 22. As a child at order -1 it draws
        // behind the digits.
        badge->setPreferredSize(engine::Size(box.width + 0.3f * box.height, box.height));
        badge->setPosition(0.5f * box.width, 0.5f * box.height);
        label->addChild(badge, -1);
    }
}

}  // namespace garden_bed_layer_detail

namespace gbl = garden_bed_layer_detail;

// The scene is returned even when the layer could not be made; it is then simply empty, so the
// caller doesn't get null for a failed layer.
engine::Scene* GardenBedLayer::createScene(int bed, float dayTime) {
    engine::Scene* scene = engine::Scene::create();
    if (GardenBedLayer* layer = create(bed, dayTime)) scene->addChild(layer);
    return scene;
}

GardenBedLayer* GardenBedLayer::create(int bed, float dayTime) {
    return engine::createAndInit<GardenBedLayer>(bed, dayTime);
}

// The order of the steps matters. The stored garden is read before the layout, which decides from
// it which bags to show; the layout comes before the bed is filled and before any lesson that
// points at its parts; the listeners and timers follow once there is something for them to act on.
bool GardenBedLayer::init(int bed, float dayTime) {
    if (!BaseScene::init()) return false;
    // An index outside the garden is pulled to the nearest bed, so -1 opens bed 0 and a number too
    // high opens the last one. Later code can use bedIndex_ without checking it.
    bedIndex_ = std::clamp(bed, 0, GardenBeds::kBeds - 1);
    dayTime_ = dayTime;
    // The close-up holds its own sheets, so it draws when it is opened on its own.
    for (const char* sheet : gbl::kSheets) {
        SheetHolds::getInstance()->load(sheet);
        sheets_.push_back(sheet);
    }
    beds_ = PlayerProfile::getInstance()->loadCounterGarden();
    getEventDispatcher()->dispatchCustomEvent(gbl::kMusicEvent);

    buildLayout();
    showBed(bedIndex_);
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot)
        StonePieces::getInstance().takeStonePieceAt(*PlayerProfile::getInstance(), bedIndex_, slot, false,
                                                    [this](int32_t column) { addStonePicture(column, false); });

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The timer lesson goes on with a tap on the highlighted timer too, which the lesson's overlay lets through
    // to the bed; only a tap that began while the lesson showed counts, not the release of the tap that opened it.
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const int step = TutorialSystem::getInstance()->step;
        timerTapBegan_ = timerLessonStep_ > 0 && step == timerLessonStep_;
        // The result decides whether this layer owns the touch. Only an owned touch is swallowed
        // and gets its onTouchEnded, so after an unclaimed tap timerTapBegan_ keeps its value
        // until the next tap overwrites it.
        return onSlotTouched(touch);
    };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // The step is compared again on release because it may have moved on while the finger was
        // down; without this the same tap could push the lesson forward twice.
        if (timerTapBegan_ && tutorial->step == timerLessonStep_) tutorial->nextStep();
        timerTapBegan_ = false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    metersListener_ = getEventDispatcher()->addCustomEventListener(gbl::kMetersEvent, [this](engine::EventCustom*) {
        if (!hud_) return;
        hud_->refreshMoney();
        hud_->refreshGems();
    });
    // The meter can be added while the bed is already open. The build function returns early when
    // the bar exists or the upgrade is absent, so repeated events don't stack a second meter.
    greenThumbListener_ = getEventDispatcher()->addCustomEventListener(
        gbl::kGreenThumbEvent, [this](engine::EventCustom*) { buildGreenThumbMeter(); });

    // Growth is brought up to date once a second. update() runs every frame instead and has
    // nothing to do with the plants.
    schedule([this](float) { onGardenTimer(); }, 1.0f, gbl::kTimerKey);
    scheduleUpdate();
    // Set only after the layout exists. onEnter() checks it and leaves the HUD and the slots alone
    // until then.
    built_ = true;

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Frames are kept in playing order, 1 to 3. One that isn't in the cache is skipped, so these
    // lists can be shorter than three or empty, and code that plays them must allow for that.
    for (int i = 1; i <= 3; ++i) {
        if (engine::SpriteFrame* f =
                frames->getSpriteFrameByName("Gardenbed/fertilizer_animation_" + std::to_string(i)))
            fertilizerFrames_.push_back(f);
        if (engine::SpriteFrame* f = frames->getSpriteFrameByName("Gardenbed/watering_animation_" + std::to_string(i)))
            wateringFrames_.push_back(f);
    }
    runEntryLesson(TutorialSystem::getInstance()->step);

    if (nightOverlay_) {
        nightOverlay_->setColor(garden_bed::daylightGlow(dayTime));
        // Darkness fades out over the first half of the range: dayTime 0 gives opacity 100, 0.25
        // gives 50, and 0.5 or more gives 0. The cap at 100 of 255 keeps the bed visible even for
        // a negative dayTime.
        const int opacity = std::max(0, static_cast<int>((1.0f - 2.0f * dayTime) * 100.0f));
        nightOverlay_->setOpacity(static_cast<uint8_t>(std::min(opacity, 100)));
    }
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// The listeners' callbacks capture this layer, so they are taken off the dispatcher before it goes
// away. The sheets are released last, one unload for each load made in init().
GardenBedLayer::~GardenBedLayer() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (touchListener_) dispatcher->removeEventListener(touchListener_);
    if (summerBlocker_) dispatcher->removeEventListener(summerBlocker_);
    if (metersListener_) dispatcher->removeEventListener(metersListener_);
    if (greenThumbListener_) dispatcher->removeEventListener(greenThumbListener_);
    for (const std::string& sheet : sheets_) SheetHolds::getInstance()->unload(sheet);
}

// ---- layout ------------------------------------------------------------------------------------------------

void GardenBedLayer::buildLayout() {
    // Builds in an order the measurements depend on: the slots need the frame's size, the common
    // scale needs the widths of back button, bed and bags, the tools need that scale, and the
    // background needs bed and bags already in place so it can keep clear of them.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const bool halloween = SeasonCalendar(*RemoteConfig::getInstance()).isHalloween23Active();
    const engine::Color3B ground = halloween ? gbl::kHalloweenGround : gbl::kGround;
    background_ =
        engine::LayerColor::create(engine::Color4B(ground.r, ground.g, ground.b, 255), visible.width, visible.height);
    // Placing the background at the visible origin lets everything inside it be measured from the
    // window's lower left corner, using the visible size alone.
    background_->setPosition(origin);
    addChild(background_.get());

    bedNode_ = engine::Node::create();
    bedNode_->setName("bed");
    background_->addChild(bedNode_.get(), gbl::kBedZ);
    bedFrame_ = gbl::frameSprite("Gardenbed/garden_bed_frame");
    engine::Size frameSize(600, 400);
    if (bedFrame_) {
        frameSize = bedFrame_->getContentSize();
        bedNode_->addChild(bedFrame_.get(), gbl::kFrameZ);
    }
    // Slot size and first slot are fractions of the frame picture, measured from the bed's centre.
    // With the fallback frame of 600 by 400 a slot is 186 by 176 and slot 0 sits at (-192, 92),
    // which puts the three columns at -192, -6 and 180.
    slotSize_ = engine::Size(0.31f * frameSize.width, 0.44f * frameSize.height);
    gridOrigin_ = engine::Vec2(-0.32f * frameSize.width, 0.23f * frameSize.height);
    buildSlots();
    buildSeedInventory();
    buildHud();

    // Fit the bed, the bags and the buttons to the window.
    backButton_ = AdvButton::create("ui/back_unpressed", "ui/back_pressed", "");
    engine::Size back(96, 88);
    if (backButton_) back = backButton_->getContentSize();
    const float g = 0.2f * back.height;
    const float inset = 0.0f;  // a desktop window has no notch
    const engine::Rect bedBox = bedNode_->getBoundingBox();
    const float bedWidth = std::max(frameSize.width, bedBox.size.width);
    const float bedHeight = std::max(frameSize.height, bedBox.size.height);
    const float inventoryWidth = seedScroll_ ? seedScroll_->getContentSize().width : 0.0f;
    const float inventoryHeight = seedScroll_ ? seedScroll_->getContentSize().height : 0.0f;
    // The row is back button, bed and bags plus three gaps. With the fallback sizes that is 96 +
    // 600 + 300 + 52.8 = 1048.8, so a window 960 wide gives a scale of about 0.915. The scale only
    // shrinks: a wider window leaves it at 1.
    const float needed = back.width + bedWidth + inventoryWidth + 3 * g;
    layoutScale_ = std::min(1.0f, needed > 0 ? (visible.width - 2 * inset) / needed : 1.0f);
    float hudHeight = 0;
    if (hud_ && hud_->getMenuButton())
        hudHeight = 0.75f * hud_->getMenuButton()->getContentSize().height * hud_->getMenuButton()->getScale();
    // The vertical margin is half the height left over by the HUD, half a back button and 1.2
    // beds, plus half a back button. With a height of 640, no HUD, scale 1 and the fallback sizes:
    // 0.5 * (640 - 44 - 480) + 44 = 102. When nothing is left over the first part is 0, so the
    // margin stays at 44.
    const float m = 0.5f * std::max(0.0f, visible.height - hudHeight - 0.5f * back.height * layoutScale_ -
                                              1.2f * bedHeight * layoutScale_) +
                    0.5f * back.height;
    buildTools(g, inset, m);

    // The popup is a child of the bed, so it takes on the bed's scale and is positioned in the
    // same coordinates as the slots.
    statusPopup_ = GardenPlantStatusPopup::create();
    if (statusPopup_) {
        statusPopup_->setName("plantStatus");
        statusPopup_->setVisible(false);
        bedNode_->addChild(statusPopup_.get(), gbl::kPopupZ);
    }
    bedNode_->setScale(layoutScale_);
    // Centres back button, gap, bed and bags as one group. At scale 1 with the fallback sizes the
    // bed's centre lies 93.2 left of the middle and the bags' centre 356.8 right of it. These are
    // 450 apart, half of each width, so the two edges just meet.
    bedNode_->setPosition(0.5f * visible.width + 0.5f * layoutScale_ * (back.width + g - inventoryWidth),
                          layoutScale_ * (m + 0.4f * bedHeight));
    if (inventoryPanel_) {
        inventoryPanel_->setScale(layoutScale_);
        inventoryPanel_->setPosition(0.5f * visible.width + 0.5f * layoutScale_ * (back.width + g + bedWidth),
                                     layoutScale_ * (m + 0.55f * inventoryHeight));
    }
    buildBackground();
    // Starts fully transparent; init() sets the real colour and opacity from the time of day. It
    // lies over the bed, bags and buttons but below the HUD, so the meters aren't darkened.
    nightOverlay_ = engine::LayerColor::create(engine::Color4B(gbl::kNight.r, gbl::kNight.g, gbl::kNight.b, 0),
                                               visible.width, visible.height);
    background_->addChild(nightOverlay_.get(), gbl::kNightZ);
    onHoverEnd();
}

void GardenBedLayer::buildSlots() {
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
        // Slots run left to right in rows of three, from the top. Slot 4 is column 1, row 1, which
        // with the fallback frame is (-6, -84).
        const int column = slot % 3, row = slot / 3;
        const engine::Vec2 at(gridOrigin_.x + column * slotSize_.width, gridOrigin_.y - row * slotSize_.height);
        // Plant and weeds of one slot live in separate nodes at the same spot. That way the plants
        // of every slot draw over the weeds of every slot, which one node per slot could not do.
        plantNodes_[slot] = engine::Node::create();
        weedNodes_[slot] = engine::Node::create();
        for (engine::Node* node : {plantNodes_[slot].get(), weedNodes_[slot].get()}) {
            node->setContentSize(slotSize_);
            node->setPosition(at);
        }
        plantNodes_[slot]->setName("slot" + std::to_string(slot));
        bedNode_->addChild(plantNodes_[slot].get(), gbl::kPlantZ);
        bedNode_->addChild(weedNodes_[slot].get(), gbl::kWeedZ);
        soilSprites_[slot] = gbl::frameSprite("Gardenbed/soil_unhealthy" + std::to_string(randomInt(3)));
        if (soilSprites_[slot]) {
            soilSprites_[slot]->setContentSize(slotSize_);
            soilSprites_[slot]->setPosition(at);
            bedNode_->addChild(soilSprites_[slot].get(), gbl::kSoilZ);
        }
        // Records which kind of soil picture the slot shows now. It has to be changed together
        // with the sprite, or the two will disagree about the soil's state.
        soilTags_[slot] = garden_bed::kUnhealthySoilTag;
        if (engine::Sprite* ready = gbl::frameSprite("Gardenbed/icon_ready")) {
            // The icons are not kept in fields: later code finds them among the slot node's
            // children by tag. They start hidden, so a slot shows none until its state calls for
            // one.
            ready->setTag(kReadyIconTag);
            ready->setVisible(false);
            ready->setPosition(0, 0.3f * slotSize_.height);
            // A random wait of up to about a second keeps the icons of several slots from bobbing
            // in step. The raw pointer in the callback is fine because the action runs on that
            // same node and ends with it.
            ready->runAction(engine::Sequence::create(
                engine::DelayTime::create(randomInt(100) / 100.0f),
                engine::CallFunc::create([ready] { ready->runAction(gbl::pulse(gbl::kBob, gbl::kBobStep)); }),
                nullptr));
            plantNodes_[slot]->addChild(ready, 4);
        }
        if (engine::Sprite* water = gbl::frameSprite("Gardenbed/icon_water")) {
            water->setTag(kWaterIconTag);
            water->setVisible(false);
            water->setPosition(0, 0.2f * slotSize_.height);
            plantNodes_[slot]->addChild(water, 4);
        }
        if (engine::Sprite* tag = gbl::frameSprite("Gardenbed/plant_tag")) {
            tag->setTag(kPlantTagTag);
            tag->setVisible(false);
            tag->setPosition(0.3f * slotSize_.width, -0.2f * slotSize_.height);
            if (engine::Sprite* icon = gbl::frameSprite("Gardenbed/plant_tag")) {
                // The inner picture carries the same tag number as the tag around it. A search
                // among the slot node's direct children finds the outer one, and the same search
                // inside that finds the icon, so neither may be moved to the other's level.
                icon->setTag(kPlantTagTag);
                icon->setScale(0.65f);
                icon->setPosition(0.5f * tag->getContentSize().width, 0.65f * tag->getContentSize().height);
                tag->addChild(icon);
            }
            plantNodes_[slot]->addChild(tag, 4);
        }
    }
}

void GardenBedLayer::buildSeedInventory() {
    inventoryPanel_ = engine::Node::create();
    inventoryPanel_->setName("inventory");
    background_->addChild(inventoryPanel_.get(), gbl::kInventoryZ);
    engine::Sprite* panel = gbl::frameSprite("GardenInventory/inventory_base_bg");
    const engine::Size panelSize = panel ? panel->getContentSize() : engine::Size(300, 500);
    if (panel) inventoryPanel_->addChild(panel);
    seedScroll_ = engine::ui::ScrollView::create();
    seedScroll_->setName("scrollwindow");
    seedScroll_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    seedScroll_->setContentSize(engine::Size(panelSize.width, 0.9f * panelSize.height));
    seedScroll_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    seedScroll_->setBounceEnabled(false);
    seedScroll_->setScrollBarEnabled(false);
    seedScroll_->setCascadeOpacityEnabled(true);
    inventoryPanel_->addChild(seedScroll_.get(), 1);
    if (engine::Sprite* top = gbl::frameSprite("GardenInventory/inventory_top_decor")) {
        top->setPosition(-0.025f * panelSize.width, 0.095f * panelSize.height);
        inventoryPanel_->addChild(top, 2);
    }

    GameManager* manager = GameManager::getInstance();
    const CSVManager* tables = CSVManager::getInstance();
    const int step = TutorialSystem::getInstance()->step;
    // Indexed by seed type, not by place on the panel. A seed without a bag stays null here, and
    // findSeedButton() passes that null on to its callers.
    seedButtons_.assign(GardenBeds::kSeedTypes, nullptr);
    struct Shown {
        AdvButton* button;
        int32_t sortOrder;
    };
    std::vector<Shown> shown;
    for (const auto& [seed, count] : beds_.seeds) {
        // The stored number is used as an index into seedButtons_, so an entry outside the known
        // seed types is dropped before it gets that far.
        if (seed < 0 || seed >= GardenBeds::kSeedTypes) continue;
        const bool unlocked = GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(),
                                          *PlayerProfile::getInstance())
                                  .isUnlocked(seed, false);
        // A locked seed still shows while some are owned. Seeds 1 and 9 are stricter: the next two
        // lines replace the result, so owning them while locked isn't enough, and outside their
        // lesson step (47 and 56) they stay hidden until unlocked.
        bool show = unlocked || count != 0;
        if (seed == 1) show = unlocked || step == 47;
        if (seed == 9) show = unlocked || step == 56;
        if (!show) continue;
        AdvButton* button = AdvButton::create("GardenInventory/seed_bg2", "GardenInventory/seed_bg2_temp",
                                              "GardenInventory/seed_bg2_temp");
        if (!button) continue;
        const GardenPlant row = tables->getGardenPlant(seed);
        button->setTag(seed);
        button->setName("seed" + std::to_string(seed));
        // The seed number is copied into the callback by an explicit capture, since the loop's
        // name is a structured binding and is gone when the tap comes. Only the release counts, so
        // one press acts once.
        button->setClickCallback([this, seed = seed](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onSeedButton(seed);
        });
        const engine::Size size = button->getContentSize();
        if (engine::Sprite* bag = gbl::frameSprite("GardenInventory/seedbag_" + row.name)) {
            bag->setScale(0.4f);
            bag->setPosition(0.45f * size.width, 0.5f * size.height);
            button->addChild(bag, 1);
        }
        if (AdvLabel* label = AdvLabel::create(gbl::bitmapFont(), "", engine::TextHAlignment::CENTER)) {
            label->setTag(kCountLabelTag);
            label->setBMFontSize(0.18f * size.width);
            // The badge (a little wider than its count) keeps inside the tile's rim, "99+" included.
            label->setPosition(0.74f * size.width, 0.185f * size.height);
            gbl::putOnBadge(label, engine::Size(0.34f * size.width, 0.22f * size.height));
            button->addChild(label, 3);
        }
        // Sits in the same lower corner as the count badge. showSeedCount() keeps exactly one of
        // the two visible.
        if (engine::Sprite* empty = gbl::frameSprite("GardenInventory/seed_button_unpressed")) {
            empty->setTag(kEmptySeedTag);
            empty->setPosition(0.84f * size.width, 0.185f * size.height);
            button->addChild(empty, 3);
        }
        if (engine::Sprite* hint = gbl::frameSprite("ui/notification_Icon")) {
            hint->setTag(kHintIconTag);
            hint->setRotation(15);
            hint->setScale(0.75f);
            hint->setPosition(0.9f * size.width, 0.8f * size.height);
            hint->setVisible(false);
            button->addChild(hint, 4);
        }
        // Must follow the two blocks above, because the label and the empty mark are looked up
        // among the button's children.
        showSeedCount(button, count);
        seedButtons_[static_cast<size_t>(seed)] = button;
        shown.push_back({button, row.sortOrder});
    }
    // The panel follows the table's sort order rather than the seed number. Seeds that share a
    // sort order keep the order they have in the stored garden, so the panel doesn't reshuffle
    // between visits.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return a.sortOrder < b.sortOrder; });
    const engine::Size view = seedScroll_->getContentSize();
    const float cell = 0.4f * view.width;
    float inner = view.height;
    // Two bags a row, each cell 0.4 of the width. In a view of 300 by 450 a cell is 120: four bags
    // want (2 + 1.5) * 120 = 420 and the view's own height is kept, while nine want (4 + 1.5) *
    // 120 = 660 and the panel scrolls.
    const float wanted = (static_cast<float>(shown.size() / 2) + 1.5f) * cell;
    if (wanted > inner) inner = wanted;
    seedScroll_->setInnerContainerSize(engine::Size(view.width, inner));
    for (size_t k = 0; k < shown.size(); ++k) {
        // Heights count up from the bottom, so the first row hangs from the inner height, not the
        // view's. With an inner height of 660 and cells of 120 the columns are at 96 and 216 and
        // the first row at 576, each later row 120 lower.
        shown[k].button->setPosition(
            engine::Vec2(0.52f * view.width - 0.5f * cell + (k % 2) * cell, inner - 0.7f * cell - (k / 2) * cell));
        seedScroll_->addChild(shown[k].button);
    }
}

// Shows the number for a positive count and the empty mark for zero or less. A null button is
// accepted, so callers can pass the result of findSeedButton() for a seed that has no bag on the
// panel.
void GardenBedLayer::showSeedCount(AdvButton* button, int32_t count) {
    if (!button) return;
    engine::Node* label = button->getChildByTag(kCountLabelTag);
    engine::Node* empty = button->getChildByTag(kEmptySeedTag);
    if (auto* text = dynamic_cast<engine::Label*>(label)) text->setString(gbl::countText(count));
    if (label) label->setVisible(count > 0);
    if (empty) empty->setVisible(count <= 0);
}

void GardenBedLayer::buildBackground() {
    const engine::Size visible = background_->getContentSize();
    decorNode_ = engine::Node::create();
    background_->addChild(decorNode_.get(), gbl::kDecorZ);
    const engine::Rect frameBox = bedFrame_ ? bedFrame_->getBoundingBox() : engine::Rect();
    // The frame's box is in the bed's coordinates, so it is taken to world space and then made
    // relative to the background, where the grass is placed. This works only once the bed is
    // attached, scaled and positioned.
    const engine::Rect bedBox(bedNode_->convertToWorldSpace(frameBox.origin) - background_->getPosition(),
                              frameBox.size * layoutScale_);
    // The panel's position is its centre, so half the scaled size is taken off to get the lower
    // left corner.
    const engine::Rect inventoryBox =
        inventoryPanel_ && seedScroll_
            ? engine::Rect(inventoryPanel_->getPosition() -
                               engine::Vec2(seedScroll_->getContentSize().width, seedScroll_->getContentSize().height) *
                                   (0.5f * layoutScale_),
                           seedScroll_->getContentSize() * layoutScale_)
            : engine::Rect();
    const float cellW = visible.width / 6, cellH = visible.height / 6;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            for (int tryNo = 0; tryNo < 3; ++tryNo) {
                // Each of the 36 cells gets three attempts at a random spot, which spreads the
                // grass evenly without a visible grid. At most 108 tufts are placed.
                engine::Sprite* grass = gbl::frameSprite("GardenBedBG/grass" + std::to_string(1 + randomInt(12)));
                if (!grass) continue;
                grass->setPosition((column + randomInt(100) / 100.0f) * cellW, (row + randomInt(100) / 100.0f) * cellH);
                const engine::Rect box = grass->getBoundingBox();
                // A tuft that would touch the bed or the bags is dropped and not moved, so cells
                // beneath them end up with fewer or none. It was not added to any parent yet, so
                // nothing has to be removed.
                if (box.intersectsRect(bedBox) || box.intersectsRect(inventoryBox)) continue;
                decorNode_->addChild(grass);
            }
    const engine::Vec2 edges[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    const engine::Vec2 anchors[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    // Goes round the window as bottom, right, top, left, for pictures 01 to 04. The anchor equals
    // the edge point each time, so every picture lies flush against its side and grows inwards.
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* plant = gbl::frameSprite("GardenBedBG/plant_bg_0" + std::to_string(i + 1) + "_narrow");
        if (!plant) continue;
        plant->setAnchorPoint(anchors[i]);
        plant->setPosition(edges[i].x * visible.width, edges[i].y * visible.height);
        decorNode_->addChild(plant, 1);
    }
}

// Has to run before the margin is worked out, since buildLayout() reads the menu button's height
// from here. Without a HUD that height counts as 0, and the other users of hud_ check it for null.
void GardenBedLayer::buildHud() {
    hud_ = HUDLayer::create();
    if (!hud_) return;
    hud_->setName("hud");
    const engine::Vec2 topRight(1, 1);
    hud_->addMenuButton(topRight, this);
    hud_->addCoinMeter(topRight);
    hud_->addMoneyMeter(topRight);
    hud_->layoutAnchor(topRight);
    background_->addChild(hud_.get(), gbl::kHudZ);
}

void GardenBedLayer::buildTools(float g, float inset, float m) {
    const float s = layoutScale_;
    // Gives the centre of a left-aligned tool: half its width plus the gap, scaled, after the
    // unscaled inset. A width of 96 with a gap of 17.6 at scale 1 gives 65.6. Tools of different
    // widths so share a left edge, not a centre.
    auto xFor = [&](float width) { return inset + s * (0.5f * width + g); };
    if (backButton_) {
        backButton_->setName("back");
        const engine::Size size = backButton_->getContentSize();
        backButton_->setScale(s);
        backButton_->setPosition(engine::Vec2(xFor(size.width), s * (0.5f * size.height + m)));
        backButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onBackPressed();
        });
        background_->addChild(backButton_.get(), gbl::kButtonZ);
    }
    const float backY = backButton_ ? backButton_->getPosition().y : s * m;
    shovelButton_ = AdvButton::create("Gardenbed/dirtPile", "Gardenbed/dirtPile", "");
    if (shovelButton_) {
        shovelButton_->setName("shovel");
        const engine::Size size = shovelButton_->getContentSize();
        shovelButton_->setScale(s);
        // The tools stack upwards from the back button, each placed from the one below it, so
        // moving the back button moves the whole column.
        shovelButton_->setPosition(engine::Vec2(xFor(size.width), backY + s * (0.6f * size.height + m)));
        shovelSprite_ = gbl::frameSprite("Gardenbed/shovel");
        if (shovelSprite_) {
            shovelSprite_->setPosition(0.6f * size.width, 0.8f * size.height);
            shovelButton_->addChild(shovelSprite_.get(), 1);
        }
        shovelButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            TutorialSystem* tutorial = TutorialSystem::getInstance();
            if (tutorial->step == 31 || tutorial->step == 69) tutorial->nextStep();
            AudioManager::getInstance()->playEffect(gbl::kClick);
            // False means flip, not switch off, so a second tap puts the shovel away. The two
            // calls after it clear the chosen seed and the fertilizer, which keeps at most one of
            // the three in hand.
            toggleShovel(false);
            deselectSeed();
            toggleFertilizer(true);
        });
        background_->addChild(shovelButton_.get(), gbl::kButtonZ);
    }
    fertilizerButton_ =
        AdvButton::create("Gardenbed/fertilizer_unopen", "Gardenbed/fertilizer_unopen", "Gardenbed/fertilizer_unopen");
    // The bag's place is worked out from the shovel button, so without that button it is neither
    // placed nor added to the screen.
    if (fertilizerButton_ && shovelButton_) {
        fertilizerButton_->setName("fertilizer");
        const engine::Size size = fertilizerButton_->getContentSize();
        fertilizerButton_->setScale(s);
        // Anchored at the bottom centre, unlike the other tools. The height below therefore starts
        // from the shovel button's lower edge, which is why half of its height is subtracted.
        fertilizerButton_->setAnchorPoint(engine::Vec2(0.5f, 0));
        const engine::Vec2 at(shovelButton_->getPosition().x, shovelButton_->getPosition().y +
                                                                  s * (0.9f * size.height + m) -
                                                                  s * 0.5f * shovelButton_->getContentSize().height);
        fertilizerButton_->setPosition(at);
        if (engine::Sprite* base = gbl::frameSprite("Gardenbed/fertilizer_base")) {
            base->setScale(s);
            base->setAnchorPoint(engine::Vec2(0.5f, 0));
            base->setPosition(at.x, at.y + 0.12f * base->getContentSize().height * s);
            background_->addChild(base, gbl::kButtonZ - 2);
        }
        fertilizerButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            AudioManager::getInstance()->playEffect(gbl::kClick);
            toggleFertilizer(false);
            deselectSeed();
            toggleShovel(true);
        });
        background_->addChild(fertilizerButton_.get(), gbl::kButtonZ - 1);
        AdvLabel* count = AdvLabel::create(gbl::bitmapFont(), "", engine::TextHAlignment::CENTER);
        if (count) {
            count->setName("fertilizerCount");
            count->setBMFontSize(0.5f * size.height * s);
            // The count is a child of the background, not of the bag, so it doesn't inherit the
            // bag's scale. Font size, offsets and badge size are each multiplied by s by hand, and
            // a change to one needs the same care.
            count->setPosition(at.x + 0.38f * size.width * s, at.y + 0.2f * size.height * s);
            gbl::putOnBadge(count, engine::Size(0.4f * size.width * s, 0.3f * size.height * s));
            // How many are left, on the bag's lower corner as a badge.
            LayoutMarks::allowOverlap(count);
            fertilizerCountLabel_ = count;
            background_->addChild(count, gbl::kButtonZ);
        }
        refreshFertilizerLabel();
    }
    buildGreenThumbMeter();
}

void GardenBedLayer::buildGreenThumbMeter() {
    // Called at layout and again on the Green Thumb event. It does nothing when the bar is already
    // there, when there is no fertilizer button to hang it on, or while the player lacks the
    // upgrade.
    if (greenThumbBar_ || !fertilizerButton_ ||
        !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("GreenThumb"))
        return;
    engine::Sprite* icon = gbl::frameSprite("Gardenbed/green_thumb");
    if (!icon) return;
    icon->setName("greenThumb");
    icon->setScale(0.5f * layoutScale_);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size button = fertilizerButton_->getContentSize() * layoutScale_;
    // Measured from the bag's bottom centre, with the icon anchored on its left. The icon starts
    // 0.2 of a bag width left of the bag's edge, and its middle lies 0.2 of a bag height below the
    // bag.
    icon->setPosition(fertilizerButton_->getPosition() + engine::Vec2(-0.7f * button.width, -0.2f * button.height));
    // Under the bag and its base, so the meter never covers the button it explains.
    background_->addChild(icon, gbl::kButtonZ - 3);
    engine::Sprite* bar = gbl::frameSprite("Gardenbed/progress_bar");
    if (!bar) return;
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar->setPosition(icon->getContentSize().width, 0.5f * icon->getContentSize().height);
    // Larger than the thumb's own half size, so its count reads.
    bar->setScale(gbl::kThumbBarScale);
    icon->addChild(bar);
    if (engine::Sprite* fill = gbl::frameSprite("Gardenbed/progress_bar_fill")) {
        greenThumbBar_ = engine::ProgressTimer::create(fill);
        if (greenThumbBar_) {
            greenThumbBar_->setType(engine::ProgressTimer::Type::BAR);
            // A midpoint on the left and a change rate along x only make the bar fill from left to
            // right at full height.
            greenThumbBar_->setMidpoint(engine::Vec2(0, 0.5f));
            greenThumbBar_->setBarChangeRate(engine::Vec2(1, 0));
            greenThumbBar_->setColor(gbl::kGreenThumbColour);
            greenThumbBar_->setPosition(0.5f * bar->getContentSize().width, 0.5f * bar->getContentSize().height);
            bar->addChild(greenThumbBar_.get());
        }
    }
    AdvLabel* label = AdvLabel::create(gbl::bitmapFont(), "", engine::TextHAlignment::CENTER);
    if (label) {
        label->setName("greenThumbCount");
        // Edged in soil brown, so the white count reads on the tan bar.
        label->enableOutline(engine::Color4B(90, 50, 30, 255), 2);
        label->setBMFontSize(0.8f * bar->getContentSize().height);
        label->setDimensions(bar->getContentSize().width, bar->getContentSize().height);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(0.5f * bar->getContentSize().width, 0.5f * bar->getContentSize().height);
        bar->addChild(label, 2);
        greenThumbLabel_ = label;
    }
    refreshGreenThumbMeter(PlayerProfile::getInstance()->getGardenGreenthumb());
}

void GardenBedLayer::refreshGreenThumbMeter(int32_t counter) {
    // Multiplying by a float first avoids whole-number division, which would show 0 until the
    // target was reached. Half the needed harvests gives 50.
    if (greenThumbBar_) greenThumbBar_->setPercentage(counter * 100.0f / garden_bed::kGreenThumbHarvests);
    if (greenThumbLabel_)
        greenThumbLabel_->setString(std::to_string(counter) + "/" + std::to_string(garden_bed::kGreenThumbHarvests));
}

// ---- seed bags and tools -------------------------------------------------------------------------------------

void GardenBedLayer::onSeedButton(int seedType) {
    // True forces both tools off, whatever they were, so a seed is not chosen with a tool still in
    // hand.
    toggleShovel(true);
    toggleFertilizer(true);
    hideStatusPopup();
    AudioManager::getInstance()->playEffect(gbl::kClick);
    // The counts are read from the profile again at the tap, so the choice below rests on what is
    // stored now, not on the numbers drawn on the bags.
    beds_ = PlayerProfile::getInstance()->loadCounterGarden();
    int32_t count = 0;
    for (const auto& [seed, stored] : beds_.seeds)
        if (seed == seedType) count = stored;
    // An empty bag leads to the shop and can't be selected. A seed that isn't in the stored list
    // counts as 0 and goes the same way.
    if (count <= 0) {
        openSeedShop();
        return;
    }
    // Tapping the chosen bag again lets it go. For a different bag the old one is released first,
    // so only one button is ever held down.
    if (selectedSeed_ == seedType) {
        deselectSeed();
        return;
    }
    deselectSeed();
    if (AdvButton* button = findSeedButton(seedType)) button->holdPressed();
    selectedSeed_ = seedType;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    const int step = tutorial->step;
    // Reached only when a bag was really picked, so opening the shop or letting a bag go doesn't
    // move these lesson steps on.
    if (step == 36 || step == 47 || step == 59 || step == 71) tutorial->nextStep();
}

// With nothing chosen selectedSeed_ is -1, which findSeedButton() turns into null, so this can be
// called at any time, even twice in a row.
void GardenBedLayer::deselectSeed() {
    if (AdvButton* button = findSeedButton(selectedSeed_)) button->setHoldPressed(false);
    selectedSeed_ = -1;
}

AdvButton* GardenBedLayer::findSeedButton(int seedType) const {
    if (seedType < 0 || seedType >= static_cast<int>(seedButtons_.size())) return nullptr;
    return seedButtons_[static_cast<size_t>(seedType)].get();
}

void GardenBedLayer::refreshSeedCounts() {
    // The hint icons invite the player to plant, so they show only while nothing is planted and
    // are taken away as soon as something is.
    const bool allEmpty = GardenGrowth::isBedEmpty(*PlayerProfile::getInstance(), -1);
    if (allEmpty) {
        for (const auto& button : seedButtons_) {
            if (!button) continue;
            engine::Node* hint = button->getChildByTag(kHintIconTag);
            // A hint already on display is passed over, because running the actions again would
            // put a second pulse on top of the first.
            if (!hint || (seedHintsShown_ && hint->isVisible())) continue;
            hint->setVisible(true);
            hint->runAction(engine::Sequence::create(
                engine::DelayTime::create(randomInt(100) / 100.0f),
                engine::CallFunc::create([hint] { hint->runAction(gbl::pulse(gbl::kPulse, gbl::kPulseStep)); }),
                nullptr));
        }
        seedHintsShown_ = true;
    } else {
        hideSeedHints();
    }
    // Writes the counts from beds_ as it stands and doesn't load them. Callers must refresh beds_
    // first, as refreshEntry() does through onGardenTimer().
    for (const auto& [seed, count] : beds_.seeds) showSeedCount(findSeedButton(seed), count);
}

void GardenBedLayer::hideSeedHints() {
    if (!seedHintsShown_) return;
    for (const auto& button : seedButtons_) {
        if (!button) continue;
        if (engine::Node* hint = button->getChildByTag(kHintIconTag)) {
            // The pulse never ends by itself and would go on behind a hidden icon. Stopping
            // everything also cancels a start that is still waiting out its random delay.
            hint->stopAllActions();
            hint->setVisible(false);
        }
    }
    seedHintsShown_ = false;
}

void GardenBedLayer::toggleShovel(bool forceOff) {
    // The mode is set before the pictures are checked, so the tool works the same when its sprite
    // is missing. In hand, the shovel rises from 0.8 to 1.2 of the pile's height and tilts.
    shovelMode_ = forceOff ? false : !shovelMode_;
    if (!shovelSprite_ || !shovelButton_) return;
    const engine::Size size = shovelButton_->getContentSize();
    shovelSprite_->setPosition(0.6f * size.width, (shovelMode_ ? 1.2f : 0.8f) * size.height);
    shovelSprite_->setRotation(shovelMode_ ? -30.0f : 0.0f);
}

void GardenBedLayer::toggleFertilizer(bool forceOff) {
    fertilizerMode_ = !fertilizerMode_;
    // With no fertilizer left the flip is undone at once, so the mode can't be switched on with an
    // empty bag. The picture is then set from the final mode, not from the tap.
    if (forceOff || PlayerProfile::getInstance()->getCounterGardenFertilizerCount() <= 0) fertilizerMode_ = false;
    if (!fertilizerButton_) return;
    const char* frame = fertilizerMode_ ? "Gardenbed/fertilizer" : "Gardenbed/fertilizer_unopen";
    fertilizerButton_->loadTextures(frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
}

void GardenBedLayer::refreshFertilizerLabel() {
    if (fertilizerCountLabel_)
        fertilizerCountLabel_->setString(
            std::to_string(PlayerProfile::getInstance()->getCounterGardenFertilizerCount()));
}

void GardenBedLayer::openSeedShop() {
    AudioManager::getInstance()->playEffect(gbl::kClick);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == 33) tutorial->nextStep();
    // The shop is reached through a link slot instead of being created here; when that yields no
    // scene, nothing is pushed. The bed stays on the stack below the shop, and coming back runs
    // onEnter(), which reads the bought seeds.
    if (engine::Scene* shop = screen_links::call(&screen_links::Slots::nightShopScene, gbl::kGardenShopFlags,
                                                 std::string("GARDEN_SEEDS")))
        engine::Director::getInstance()->pushScene(shop);
}

// ---- timers, entering, leaving ------------------------------------------------------------------------------

void GardenBedLayer::onGardenTimer() {
    beds_ = PlayerProfile::getInstance()->loadCounterGarden();
    // Growth advances by the seconds since the last stored update: a server time of 1000 against
    // 990 gives 10. A stored time ahead of the server's, such as 1005, gives 0, so plants never
    // run backwards.
    GardenGrowth(*CSVManager::getInstance(), *PlayerProfile::getInstance())
        .updatePlants(beds_, std::max<int32_t>(0, static_cast<int32_t>(getServerTime()) - beds_.lastUpdateTime));
    refreshSlots();
}

// Runs on first display and again each time a scene pushed on top is closed, so this is where
// changes made elsewhere reach the bed.
void GardenBedLayer::onEnter() {
    BaseScene::onEnter();
    if (!built_) return;
    if (hud_) {
        hud_->refreshMoney();
        hud_->refreshGems();
    }
    scheduleOnce([this](float) { refreshEntry(); }, 0.01f, gbl::kEnteredKey);
}

void GardenBedLayer::refreshEntry() {
    // Comes first because it reloads beds_ and applies the elapsed growth. The tags and seed
    // counts that follow would otherwise show the state from before the visit to another screen.
    onGardenTimer();
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
        const bool planted = garden_bed::isPlanted(slotRecord(slot));
        showPlantTag(slot, planted);
        if (planted) updatePlantTag(slot);
    }
    refreshFertilizerLabel();
    refreshSeedCounts();
    if (TutorialSystem::getInstance()->step == 36) showPlantGarlicHint();
    scheduleUpdate();
}

void GardenBedLayer::update(float dt) { Analytics::getInstance()->update(dt); }

void GardenBedLayer::onBackPressed() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    const int step = tutorial->step;
    if (step == 42 || step == 51 || step == 63 || step == 78) tutorial->nextStep();
    // Saving comes before the pop, since popping the last use of this scene lets the layer be
    // destroyed.
    PlayerProfile::getInstance()->save();
    AudioManager::getInstance()->playEffect(gbl::kClick);
    engine::Director::getInstance()->popScene();
}

void GardenBedLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Escape leaves only when no lesson is running, so a lesson can't be abandoned halfway by key.
    // Stopping the event keeps other listeners from acting on the same key press.
    if (TutorialSystem::getInstance()->step != 0 || !backButton_) return;
    if (event) event->stopPropagation();
    engine::Director::getInstance()->popScene();
}

// Starts the hint for a lesson that is already at one of these steps when the bed opens. It runs
// once, from init(); step 36 is handled in refreshEntry() instead, so that hint also comes back
// after a visit to the shop.
void GardenBedLayer::runEntryLesson(int step) {
    switch (step) {
    case 31: showRemovePlantHint(); break;
    case 47: showTomatoSeedHint(); break;
    case 56: showClearForJalapenoHint(0); break;
    case 69: showSummerGardenHint2(); break;
    case 26: showGarlicChapterHint2(2); break;
    default: break;
    }
}
