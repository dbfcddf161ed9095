// The garden picture's ground, beds and plants, and its two ways of being made (own garden, a friend's).
// The decorations are in GardenDecorControllerItems.cpp, the street car and the rain in
// GardenDecorControllerStreet.cpp.
#include "core/RemoteConfig.h"
#include "game/SheetHolds.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/garden/GardenGrowth.h"
#include "garden/GardenDecorController.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"

namespace garden_controller_detail {

// Held for as long as the node lives: buildBase loads each sheet and notes it in baseSheets_,
// which only the destructor gives back. Sheets of decorations go to loadedSheets_ instead, because
// those come and go with every reload.
constexpr const char* kSheets[] = {"Ch4 Garden Sprites", "Plant Sprites", "Street Car Sprites"};
constexpr const char* kReloadEvent = "GARDEN_DECOR_RELOAD";
// The warm light over a bed that wants the player.
const engine::Color3B kGlowTint(255, 248, 186);
// Drawing order on the picture, back to front.
constexpr int kGlowZ = 29;
// One above the glow, so the light of a bed shows from behind the flowerbed picture.
constexpr int kFlowerbedZ = 30;
constexpr int kIconZ = 90;
constexpr int kTintZ = 101;
// Counts among the children of ground_, not of this node: it lifts the corner over the bricks and
// the Halloween ground, which are added without an order of their own.
constexpr int kCornerZ = 4;
// The "!" of the back beds is smaller, as they are further away.
constexpr float kBackIconScale = 0.633f;
// Its pulse: scale and seconds of each step.
constexpr float kPulse[4] = {0.9f, 1.0f, 1.1f, 1.0f};
// Four steps make a two-second loop. The factors are multiplied by the icon's own scale, so a back
// bed's "!" swings between about 0.57 and 0.70.
constexpr float kPulseStep = 0.5f;
// The plants' breathing: seconds each way and how far they stretch (the stiff avocado sapling less).
constexpr float kSwaySeconds = 2.0f;
// Added to the scale, not multiplied by it: half goes up and half goes down, so a plant at scale 1
// moves between 1.015 and 0.985 in height.
constexpr float kSway = 0.03f;
constexpr float kStiffSway = 0.013f;
constexpr int32_t kStiffPlant = 10;

// Asks the cache first, then tries to create by name; the result can be null, so callers test it.
// The anchor is the bottom left corner, which lets a picture left at position zero line up with
// the ground's own corner.
engine::Sprite* pictureSprite(const std::string& frame, bool hidden, bool mirrored) {
    engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    engine::Sprite* sprite =
        picture ? engine::Sprite::createWithSpriteFrame(picture) : engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setFlippedX(mirrored);
    sprite->setVisible(!hidden);
    return sprite;
}

}  // namespace garden_controller_detail

namespace gcd = garden_controller_detail;

// The constructor and the init methods are protected, so the lambda, written inside a member, is
// what makes the call on the new node.
GardenDecorController* GardenDecorController::create(int previewItemId, bool withExtras) {
    return engine::autoreleaseIfInit(new GardenDecorController(), [&](GardenDecorController* garden) {
        return garden->initWithPreview(previewItemId, withExtras);
    });
}

GardenDecorController* GardenDecorController::createWithLayout(const std::string& layout) {
    return engine::autoreleaseIfInit(new GardenDecorController(),
                                     [&](GardenDecorController* garden) { return garden->initWithLayout(layout); });
}

// The listener's callback holds a bare `this`, so it must be gone before the node is. It is null
// for a garden made from a layout or one whose init failed. Each sheet is unloaded once per entry,
// duplicates included, to match the loads.
GardenDecorController::~GardenDecorController() {
    if (reloadListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloadListener_);
    SheetHolds* holds = SheetHolds::getInstance();
    for (const std::string& sheet : loadedSheets_) holds->unload(sheet);
    for (const std::string& sheet : baseSheets_) holds->unload(sheet);
}

// The order matters: sheets first, as the pictures are looked up by frame name, then the ground,
// whose size becomes the node's, then the beds, which are laid out by that size. Only a failed
// node init or a missing ground picture makes it fail; a missing bed picture is just left out.
bool GardenDecorController::buildBase() {
    if (!engine::Node::init()) return false;
    for (const char* sheet : gcd::kSheets) {
        SheetHolds::getInstance()->load(sheet);
        // Noted right after the load, so that an init failing further down still leaves the
        // destructor a true list.
        baseSheets_.push_back(sheet);
    }
    buildGround();
    if (!ground_) return false;
    buildBeds();
    return true;
}

bool GardenDecorController::initWithPreview(int previewItemId, bool withExtras) {
    // Stored before anything is placed, because placeDecorations reads it, both here and on each
    // later reload.
    previewItemId_ = previewItemId;
    if (!buildBase()) return false;
    if (withExtras) {
        buildStreetCar();
        placeDecorations();
    }
    // Registered whatever `withExtras` says, so a garden made without extras also places its
    // decorations once the event is heard.
    reloadListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        gcd::kReloadEvent, [this](engine::EventCustom*) {
            // placeDecorations only appends to decorNodes_, so without this step each reload would
            // draw the decorations twice.
            removeDecorations();
            placeDecorations();
        });
    return true;
}

bool GardenDecorController::initWithLayout(const std::string& layout) {
    // No preview and no reload listener here: a change to the viewer's own decorations leaves the
    // friend's picture as it is.
    previewItemId_ = -1;
    if (!buildBase()) return false;
    buildStreetCar();
    DecorManager* decor = DecorManager::getInstance();
    const garden_picture::GardenLayout garden = garden_picture::parseLayout(
        layout, [decor](int32_t id) { return decor->getGardenItem(id).category == "5_GARDEN_ITEM"; });
    std::vector<DecorItemInfo> items;
    for (int32_t id : garden.decorations) items.push_back(decor->getGardenItem(id));
    // Worked out from the whole list before the first item is placed, as it can change the picture
    // of items that stand before the sleigh in the list.
    const bool sleigh = garden_picture::placesSleigh(items);
    for (const DecorItemInfo& item : items) placeItem(item, sleigh);
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const CSVManager* tables = CSVManager::getInstance();
    for (const garden_picture::LayoutPlant& piece : garden.plants) {
        if (piece.seedType < 0) continue;
        // The friend's crop drawn like one of the viewer's own slots.
        const GardenPlant stored = profile->getGardenBed(piece.bed, piece.slot);
        // A copy of the table's row for the crop, so the changes below don't reach the table.
        // State and stage come from the layout, the two growth times from the viewer's slot with
        // the same bed and slot number.
        GardenPlant plant = tables->getGardenPlant(piece.seedType);
        plant.seedType = piece.seedType;
        plant.growthTimer = stored.growthTimer;
        plant.maxGrowth = stored.maxGrowth;
        plant.plantState = piece.plantState;
        plant.growthStage = piece.growthStage;
        drawPlant(piece.bed, piece.slot, plant);
    }
    return true;
}

// Leaves ground_ null when the picture can't be made, which buildBase turns into a failed init.
// The node takes the ground's size, and fromFlowerbed and the night tint rely on it.
void GardenDecorController::buildGround() {
    setCascadeOpacityEnabled(true);
    const bool winter = SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active();
    const bool halloween = SeasonCalendar(*RemoteConfig::getInstance()).isHalloween23Active();
    ground_ = engine::Sprite::create(winter ? "garden_base_winter.ccz" : "garden_base.ccz");
    if (!ground_) return;
    ground_->setAnchorPoint(engine::Vec2::ZERO);
    ground_->setCascadeOpacityEnabled(true);
    addChild(ground_.get());
    setContentSize(ground_->getContentSize());
    // Winter swaps the base picture while Halloween lies on top of it, so both can show at once;
    // in that case the corner below keeps its plain look.
    if (halloween) {
        if (engine::Sprite* spooky = engine::Sprite::create("garden_halloween_ground.ccz")) {
            spooky->setAnchorPoint(engine::Vec2::ZERO);
            ground_->addChild(spooky);
        }
    }
    const char* corner =
        winter && !halloween ? "GardenMain/garden_mailbox_firehydrant_winter" : "GardenMain/garden_mailbox_firehydrant";
    if (engine::Sprite* piece = gcd::pictureSprite(corner, false, false)) {
        // Hung by its top left corner at the ground's full height, so it stays in that corner
        // however tall the ground picture is.
        piece->setAnchorPoint(engine::Vec2(0, 1));
        piece->setPosition(0, ground_->getContentSize().height);
        ground_->addChild(piece, gcd::kCornerZ);
    }
    if (engine::Sprite* bricks = gcd::pictureSprite("GardenMain/garden_base_brick", false, false))
        ground_->addChild(bricks);
}

// Turns a fraction of the flowerbed picture into a point of this node. With a flowerbed of 1000 by
// 600 at the origin, (0.25, 0.5) gives (250, 300). It counts on the flowerbed's anchor being its
// bottom left corner, and measures by the node itself when that picture is missing.
engine::Vec2 GardenDecorController::fromFlowerbed(const engine::Vec2& unit) const {
    const engine::Size size = flowerbed_ ? flowerbed_->getContentSize() : getContentSize();
    const engine::Vec2 origin = flowerbed_ ? flowerbed_->getPosition() : engine::Vec2::ZERO;
    return engine::Vec2(origin.x + unit.x * size.width, origin.y + unit.y * size.height);
}

garden_picture::BedOutline GardenDecorController::bedOutlineInNode(int bed) const {
    // A bed out of range is pulled to the nearest one: -1 gives bed 0 and 7 gives bed 3. The
    // outline is a copy, so converting its points leaves the shared one alone.
    garden_picture::BedOutline outline = garden_picture::bedOutlines()[std::clamp(bed, 0, 3)];
    for (engine::Vec2& point : outline) point = fromFlowerbed(point);
    return outline;
}

// Glow, sign, weeds and "!" all start hidden; refreshBeds decides which of them show. The
// flowerbed is made before the icons because their spots are measured on it.
void GardenDecorController::buildBeds() {
    for (int bed = 0; bed < 4; ++bed) {
        // Two sets of pictures serve four beds: beds 0 and 1 use row 1, beds 2 and 3 use row 2,
        // and the odd beds are mirrored.
        const int row = bed / 2 + 1;
        const bool mirrored = bed % 2 == 1;
        if (engine::Sprite* glow =
                gcd::pictureSprite("GardenMain/garden_bed_glow_" + std::to_string(row), true, mirrored)) {
            glow->setColor(gcd::kGlowTint);
            addChild(glow, gcd::kGlowZ);
            bedGlow_[bed] = glow;
        }
        if (engine::Sprite* sign =
                gcd::pictureSprite("GardenMain/garden_bed_locked_sign_" + std::to_string(row), true, mirrored)) {
            // Gives 66 for beds 0 and 1 and 68 for beds 2 and 3. The weeds below get 65 and 67, so
            // a sign stands before its own weeds and row 2 stands before row 1.
            addChild(sign, 2 * (bed / 2) + 66);
            lockedSign_[bed] = sign;
        }
        if (engine::Sprite* weeds =
                gcd::pictureSprite("GardenMain/garden_bed_locked_weed_" + std::to_string(row), true, mirrored)) {
            addChild(weeds, 2 * (bed / 2) + 65);
            lockedWeeds_[bed] = weeds;
        }
    }
    flowerbed_ = engine::Sprite::create("garden_flowerbed.ccz");
    if (flowerbed_) {
        flowerbed_->setAnchorPoint(engine::Vec2::ZERO);
        addChild(flowerbed_.get(), gcd::kFlowerbedZ);
    }
    for (int bed = 0; bed < 4; ++bed) {
        engine::Sprite* icon = gcd::pictureSprite("Gardenbed/icon_exclamation", true, false);
        if (!icon) continue;
        // Centred, unlike the other pictures, so that the spot is its middle and the pulse grows
        // evenly to all sides.
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        engine::Vec2 spot = fromFlowerbed(garden_picture::warningIconSpot(garden_picture::bedOutlines()[bed]));
        float scale = 1.0f;
        // With an icon 50 high the spot moves by -25 + 20, so 5 down.
        if (garden_picture::isBackBed(bed)) {
            // Half down, then 0.4 up: it sits a little lower on the narrower back beds.
            spot.y += -0.5f * icon->getContentSize().height + 0.4f * icon->getContentSize().height;
            scale = gcd::kBackIconScale;
        }
        icon->setPosition(spot);
        icon->setScale(scale);
        // ScaleTo aims at a fixed scale, so each step carries the bed's own factor; otherwise the
        // back icons would swell to front size.
        icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(gcd::kPulseStep, gcd::kPulse[0] * scale)),
            engine::EaseSineIn::create(engine::ScaleTo::create(gcd::kPulseStep, gcd::kPulse[1] * scale)),
            engine::EaseSineOut::create(engine::ScaleTo::create(gcd::kPulseStep, gcd::kPulse[2] * scale)),
            engine::EaseSineIn::create(engine::ScaleTo::create(gcd::kPulseStep, gcd::kPulse[3] * scale)), nullptr)));
        addChild(icon, gcd::kIconZ);
        bedIcon_[bed] = icon;
    }
    const engine::Size size = getContentSize();
    // Covers the node's size, so the ground has to be in place by now. It stays invisible at
    // opacity 0 until someone raises it through getTintOverlay.
    tintOverlay_ = engine::LayerColor::create(engine::Color4B(0, 0, 20, 255), size.width, size.height);
    tintOverlay_->setOpacity(0);
    addChild(tintOverlay_.get(), gcd::kTintZ);
}

// Four entries in bed order; one is null where the icon picture was missing, so the index still
// names the bed.
std::vector<engine::Sprite*> GardenDecorController::getBedIcons() const {
    std::vector<engine::Sprite*> icons;
    for (const auto& icon : bedIcon_) icons.push_back(icon.get());
    return icons;
}

// Null for a place out of range and for a slot never drawn. A slot that was emptied still returns
// its sprite, only hidden.
engine::Sprite* GardenDecorController::getPlantSprite(int bed, int slot) const {
    if (bed < 0 || bed > 3 || slot < 0 || slot > 5) return nullptr;
    return plantSprites_[bed * GardenBeds::kSlotsPerBed + slot].get();
}

// A sprite's tag holds the key of the picture it shows, so only plants whose key has changed are
// drawn again.
void GardenDecorController::refreshBeds(GardenBeds beds) {
    const size_t count = std::min(beds.slots.size(), plantSprites_.size());
    for (size_t i = 0; i < count; ++i) {
        const GardenPlant& plant = beds.slots[i];
        const int bed = int(i) / GardenBeds::kSlotsPerBed;
        const int slot = int(i) % GardenBeds::kSlotsPerBed;
        engine::Sprite* sprite = plantSprites_[i].get();
        if (plant.seedType < 0) {
            if (sprite) {
                sprite->setVisible(false);
                // An emptied slot keeps its sprite for the next crop. If the old key stayed,
                // planting the same crop again would match the test below and the sprite would
                // remain hidden.
                sprite->setTag(0);
            }
            continue;
        }
        if (sprite && sprite->getTag() == garden_picture::plantPictureKey(plant)) continue;
        drawPlant(bed, slot, plant);
    }
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (int bed = 0; bed < 4; ++bed) {
        const bool open = profile->isCounterGardenBedUnlocked(bed);
        // A locked bed gets neither glow nor "!", only its sign and weeds. An open one asks for
        // the player when something in it needs care or when nothing grows there.
        const bool wanted = open && (GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), bed) ||
                                     GardenGrowth::isBedEmpty(*PlayerProfile::getInstance(), bed));
        if (bedGlow_[bed]) bedGlow_[bed]->setVisible(wanted);
        if (bedIcon_[bed]) bedIcon_[bed]->setVisible(wanted);
        if (lockedSign_[bed]) lockedSign_[bed]->setVisible(!open);
        if (lockedWeeds_[bed]) lockedWeeds_[bed]->setVisible(!open);
    }
}

// Serves both the player's beds and a friend's layout. Bed and slot index the array unchecked, so
// callers must pass them in range.
void GardenDecorController::drawPlant(int bed, int slot, const GardenPlant& plant) {
    const std::string frameName = garden_picture::plantFrameName(plant);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // Leaves the slot as it was, tag included, so the next refreshBeds tries again; the log speaks
    // once per frame name.
    if (!frame) {
        engine::logOnce("garden-plant-" + frameName, "Missing Plant Sprite: %s", frameName.c_str());
        return;
    }
    engine::RefPtr<engine::Sprite>& sprite = plantSprites_[bed * GardenBeds::kSlotsPerBed + slot];
    const garden_picture::SlotLook look = garden_picture::slotLook(bed, slot, plant.seedType);
    if (sprite) {
        sprite->setSpriteFrame(frame);
        sprite->setVisible(true);
    } else {
        sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint(look.anchor);
        sprite->setScale(look.scale);
        sprite->setPosition(fromFlowerbed(garden_picture::slotPosition(bed, slot)));
        addChild(sprite.get(), look.zOrder);
        // The plant breathes from a random moment so the bed never moves in step.
        const engine::Size size = sprite->getContentSize();
        const float lean = (plant.seedType == gcd::kStiffPlant ? gcd::kStiffSway : gcd::kSway);
        // Makes width and height give way by the same number of pixels. A plant 100 wide and 200
        // high with a lean of 0.03 gets 0.03 here: 3 pixels in width against 0.015 * 200 = 3 in
        // height. A width of zero would divide by zero.
        const float wide = size.width > 0 ? lean * size.height / size.width / 2 : 0;
        const float base = look.scale;
        // The endless sway is started from a callback because a RepeatForever has no end and can't
        // be a step of a sequence. The bare pointer holds, as the node itself runs the action that
        // calls back.
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(float(randomInt(100)) / 100),
            engine::CallFunc::create([node = sprite.get(), base, wide, lean] {
                node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::EaseSineInOut::create(
                        engine::ScaleTo::create(gcd::kSwaySeconds, base - wide, base + lean / 2)),
                    engine::EaseSineInOut::create(
                        engine::ScaleTo::create(gcd::kSwaySeconds, base + wide, base - lean / 2)),
                    nullptr)));
            }),
            nullptr));
    }
    sprite->setTag(garden_picture::plantPictureKey(plant));
}
