/*
 * Dresses the kitchen nodes in KitchenParts in the items the player has equipped, and keeps the
 * sprite sheets those looks need loaded while they are worn. The apply methods share one path:
 * take the equipped id from the profile, or for some pieces a fixed id under the KehShop option,
 * look up the item, stop if its id is 0, then change the picture. Where an item names an extra
 * sheet, each load is recorded in equipmentSheets_, zuzuzBoardSheet_ or floorSheet_, so that the
 * next change or releaseSheets can pair it with an unload. Golden items also get a particle
 * sparkle, which a later change to a plain item takes off again.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/art/CounterScale.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "kitchen/KitchenSkins.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzWarmer.h"

namespace {

constexpr const char* kShopItems = "0_SHOP_ITEM";
constexpr const char* kShopFloors = "2_SHOP_FLOOR";
// This child name doubles as the mark that a node already sparkles: it is tested before adding a
// sparkle and used to find the one to remove.
constexpr const char* kSparkleName = "effect";
// The pending sparkle of a golden container or dough container, stopped when the skin changes meanwhile.
constexpr int kSparkleDelayTag = 0x5a1e;
// The board under a pizza.
constexpr int kZuzuzBoardTag = 10;
// The fixed equipment of the chapter-5 shop: prep table, pizza board, boxing table, cutting table.
constexpr int kKehPrepTable = 483;
constexpr int kKehZuzuzBoard = 484;
constexpr int kKehBoxingTable = 486;
constexpr int kKehCuttingTable = 487;

// Id 0 skips the lookup and yields a default item. The apply methods test item.id against 0 and
// then leave the present look as it is.
DecorItemInfo shopItem(int id) {
    if (id == 0) return DecorItemInfo();
    return DecorManager::getInstance()->getItemInCategory(kShopItems, id);
}

bool isGolden(const DecorItemInfo& item) { return item.setName == "GOLDEN_SET"; }

// A null sprite is skipped, so callers can pass optional parts such as the cutter blade without a
// test of their own.
void setFrameIfKnown(engine::Sprite* sprite, const std::string& frameName) {
    if (!sprite) return;
    sprite->setSpriteFrame(frameName);
}

// Both halves are needed. If a golden item is replaced 0.3 s into a 0.8 s delay, there is no child
// to remove yet, and without stopping the action the sparkle would appear on the plain item.
void removeSparkle(engine::Node* node) {
    if (!node) return;
    node->stopAllActionsByTag(kSparkleDelayTag);
    if (node->getChildByName(kSparkleName)) node->removeChildByName(kSparkleName);
}

}  // namespace

// All four arguments are kept as references, so they must outlive this object. The pizza list is
// read afresh whenever the board changes, so pizzas added after construction are included.
KitchenSkins::KitchenSkins(engine::Node& layer, KitchenParts& parts, const KitchenOptions& options,
                           const std::vector<Zuzuz*>& pizzas)
    : layer_(layer), parts_(parts), options_(options), pizzas_(pizzas) {}

// The nodes are only map keys here and are not dereferenced, so this works even after they have
// been destroyed.
void KitchenSkins::releaseSheets() {
    SheetHolds* holds = SheetHolds::getInstance();
    if (!zuzuzBoardSheet_.empty()) holds->unload(zuzuzBoardSheet_);
    zuzuzBoardSheet_.clear();
    if (!floorSheet_.empty()) holds->unload(floorSheet_);
    floorSheet_.clear();
    for (const auto& [node, sheet] : equipmentSheets_) holds->unload(sheet);
    equipmentSheets_.clear();
}

// Loads are counted per node, not per sheet: six containers wearing the same item make six loads,
// later matched by six unloads. An empty sheet name only drops the old hold and leaves no entry
// for the node.
void KitchenSkins::swapEquipmentSheet(engine::Node* node, const std::string& extraSheet) {
    SheetHolds* holds = SheetHolds::getInstance();
    auto held = equipmentSheets_.find(node);
    if (held != equipmentSheets_.end()) {
        holds->unload(held->second);
        equipmentSheets_.erase(held);
    }
    if (!extraSheet.empty()) {
        equipmentSheets_[node] = extraSheet;
        holds->load(extraSheet);
    }
}

void KitchenSkins::addGoldenSparkle(engine::Node* node) {
    if (!node || node->getChildByName(kSparkleName)) return;
    engine::ParticleSystemQuad* sparkle = engine::ParticleSystemQuad::create("Golden.plist");
    if (!sparkle) return;
    sparkle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    const engine::Size box = node->getContentSize();
    const float layerHeight = layer_.getContentSize().height;
    sparkle->setPosition(0.5f * box.width, 0.5f * box.height);
    // The emitter sits at the node's centre, so a variance of half the size each way spreads the
    // starting points over the whole node.
    sparkle->setPosVar(engine::Vec2(0.5f * box.width, 0.5f * box.height));
    const float unit = 0.25f * layerHeight;
    // One particle for each square with sides a quarter of the layer's height, and at least one.
    // With a layer 800 high the unit is 200, so a 400 by 300 node gets 120000 / 40000 = 3, while a
    // 200 by 100 node works out at 0.5 and is raised to 1. The test on unit avoids dividing by
    // zero.
    const float count = unit > 0 ? (box.width * box.height) / (unit * unit) : 1.0f;
    sparkle->setTotalParticles(int(std::max(1.0f, count)));
    sparkle->setName(kSparkleName);
    node->addChild(sparkle);
}

void KitchenSkins::applyCutter() {
    const DecorItemInfo item = shopItem(int(PlayerProfile::getInstance()->getCurrentCutter()));
    if (item.id == 0 || !parts_.cutter) return;
    // The sheet is swapped before the frames are set, because a frame that lives in the item's own
    // sheet can be found by name only once that sheet is loaded.
    swapEquipmentSheet(parts_.cutter, item.extraSheet);
    setFrameIfKnown(parts_.cutter, "sprites/" + item.spriteName);
    // With a laser cutter present the blade has one fixed frame whatever the item; otherwise its
    // name is the item's frame name plus "_laser".
    setFrameIfKnown(parts_.cutterBlade,
                    parts_.laserCutter ? "cutter_laser_laser" : "sprites/" + item.spriteName + "_laser");
    if (isGolden(item)) addGoldenSparkle(parts_.cutter);
    else removeSparkle(parts_.cutter);
}

void KitchenSkins::applyContainers() {
    const DecorItemInfo item = shopItem(PlayerProfile::getInstance()->getInt("current_toppingbin", 0));
    if (item.id == 0) return;
    for (ToppingContainer* container : parts_.toppingContainers) {
        swapEquipmentSheet(container, item.extraSheet);
        if (!options_.has(KitchenOptions::HalloweenContainers))
            container->setContainerFrame("sprites/" + item.spriteName);
        // Runs after the item's frame has been set, so the default container wins in this shop.
        // The sheet and the sparkle still follow the equipped item.
        if (options_.has(KitchenOptions::KehShop)) {
            container->setContainerFrame("sprites/container_default");
            container->showLid();
        }
        if (isGolden(item)) {
            // Only a finished sparkle is noticed here. Applying again while a delay is still
            // pending queues a second one, which does no harm because addGoldenSparkle tests for
            // the child again.
            if (container->getChildByName(kSparkleName)) continue;
            // The draw is in milliseconds, so 250 waits 0.25 s, and each container draws its own
            // delay so that they do not all start together. The callback holds a plain pointer to
            // this object, which must still exist when the delay ends.
            auto* later = engine::Sequence::create(
                {engine::DelayTime::create(float(randomInt(1000)) * 0.001f),
                 engine::CallFunc::create([this, container] { addGoldenSparkle(container); })});
            later->setTag(kSparkleDelayTag);
            container->runAction(later);
        } else {
            removeSparkle(container);
        }
    }
}

// Chosen by the item's set, not by its sprite name; a set not named here gets the plain container.
// The Halloween name returns early and so never takes the "_basic" suffix.
std::string KitchenSkins::doughContainerSpriteName() const {
    if (options_.has(KitchenOptions::HalloweenContainers)) return "sprites/halloween_doughcontainer";
    const DecorItemInfo item = shopItem(int(PlayerProfile::getInstance()->getCurrentDoughBin()));
    std::string name = "sprites/doughcontainer";
    if (item.setName == "GOLDEN_SET") name = "sprites/doughcontainer_gold";
    else if (item.setName == "WOODEN_SET") name = "sprites/doughcontainer_wood";
    else if (item.setName == "MARBLE_SET") name = "sprites/doughcontainer_marble";
    // A marble container without the two-sauce form becomes "sprites/doughcontainer_marble_basic".
    if (!parts_.dough.twoSauceContainer) name += "_basic";
    return name;
}

void KitchenSkins::applyDoughContainer() {
    const DecorItemInfo item = shopItem(int(PlayerProfile::getInstance()->getCurrentDoughBin()));
    if (item.id == 0 || !parts_.dough.container) return;
    swapEquipmentSheet(parts_.dough.container, item.extraSheet);
    setFrameIfKnown(parts_.dough.container, doughContainerSpriteName());
    if (isGolden(item)) {
        if (parts_.dough.container->getChildByName(kSparkleName)) return;
        // Copied so that the callback stays with this node even if the parts point to another
        // container by then.
        engine::Sprite* target = parts_.dough.container;
        auto* later =
            engine::Sequence::create({engine::DelayTime::create(float(randomInt(1000)) * 0.001f),
                                      engine::CallFunc::create([this, target] { addGoldenSparkle(target); })});
        later->setTag(kSparkleDelayTag);
        parts_.dough.container->runAction(later);
    } else {
        removeSparkle(parts_.dough.container);
    }
}

void KitchenSkins::applyPrepTable() {
    const int id = options_.has(KitchenOptions::KehShop) ? kKehPrepTable
                                                         : PlayerProfile::getInstance()->getInt("current_preptable", 0);
    const DecorItemInfo item = shopItem(id);
    if (item.id == 0 || !parts_.prepTable) return;
    swapEquipmentSheet(parts_.prepTable, item.extraSheet);
    // Leaves the table untouched when it is null or the frame is not in the cache.
    auto reskin = [](engine::ui::Scale9Sprite* table, const std::string& frameName, const engine::Size& size) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (!table || !frame) return;
        const engine::Size original = frame->getOriginalSize();
        // The rectangle is the part that stretches: the middle third across and the middle three
        // quarters up. For a 300 by 160 frame it is (100, 20, 100, 120), leaving 100 at each side
        // and 20 at top and bottom unstretched.
        table->setSpriteFrame(
            frame, engine::Rect(original.width / 3, original.height / 8, original.width / 3, original.height * 0.75f));
        // Set after the frame so that the table keeps the layout's size, whatever the new picture
        // measures.
        table->setPreferredSize(size);
    };
    reskin(parts_.prepTable, "sprites/" + item.spriteName, parts_.kitchenSize);
    if (parts_.prepTableExtend)
        reskin(parts_.prepTableExtend, "sprites/" + item.spriteName + "_extend",
               engine::Size(parts_.kitchenSize.width, parts_.prepTableExtend->getContentSize().height));
}

// Only builds the name; the hold on the board's extra sheet is taken in applyZuzuzBoard.
std::string KitchenSkins::zuzuzBoardSpriteName() const {
    const int own = int(PlayerProfile::getInstance()->getCurrentZuzuzBoard());
    const int id = options_.has(KitchenOptions::KehShop) ? kKehZuzuzBoard : own;
    std::string sprite = shopItem(id).spriteName;
    // A board the item table does not list is drawn as the player's own, not as a nameless frame.
    if (sprite.empty()) sprite = shopItem(own).spriteName;
    return "sprites/" + sprite;
}

void KitchenSkins::applyZuzuzBoard() {
    const int id = options_.has(KitchenOptions::KehShop) ? kKehZuzuzBoard
                                                         : int(PlayerProfile::getInstance()->getCurrentZuzuzBoard());
    const DecorItemInfo item = shopItem(id);
    if (item.id == 0) return;
    SheetHolds* holds = SheetHolds::getInstance();
    // One hold serves all the boards, so pizzas can come and go without touching it.
    if (!zuzuzBoardSheet_.empty()) holds->unload(zuzuzBoardSheet_);
    zuzuzBoardSheet_ = item.extraSheet;
    if (!zuzuzBoardSheet_.empty()) holds->load(zuzuzBoardSheet_);
    for (Zuzuz* pizza : pizzas_) {
        // A pizza with no child under the board tag, or with one that is not a sprite, is passed
        // over.
        if (auto* board = dynamic_cast<engine::Sprite*>(pizza->getChildByTag(kZuzuzBoardTag)))
            board->setSpriteFrame("sprites/" + item.spriteName);
    }
}

// The tables here are whole texture files, not frames of a sheet, so no sheet is swapped. An item
// sprite "x" gives "x.ccz" and, for the extension, "x_extend.ccz".
void KitchenSkins::applyCuttingTable() {
    const int id = options_.has(KitchenOptions::KehShop)
                       ? kKehCuttingTable
                       : PlayerProfile::getInstance()->getInt("current_cuttingtable", 0);
    const DecorItemInfo item = shopItem(id);
    if (item.id == 0) return;
    if (parts_.cuttingTable) parts_.cuttingTable->setTexture(item.spriteName + ".ccz");
    if (parts_.cuttingTableExtend) parts_.cuttingTableExtend->setTexture(item.spriteName + "_extend.ccz");
}

void KitchenSkins::applyBoxingTable() {
    const int id = options_.has(KitchenOptions::KehShop)
                       ? kKehBoxingTable
                       : PlayerProfile::getInstance()->getInt("current_boxingtable", 0);
    const DecorItemInfo item = shopItem(id);
    if (item.id == 0 || !parts_.boxingTable) return;
    parts_.boxingTable->setTexture(item.spriteName + ".ccz");
}

void KitchenSkins::applyTrashCan() {
    // Both halves are indexed below, so fewer than two parts means nothing can be dressed.
    if (parts_.trashCanParts.size() < 2) return;
    const DecorItemInfo item = shopItem(PlayerProfile::getInstance()->getInt("current_trashcan", 0));
    if (item.id == 0) return;
    // Both halves share one sheet, held through the left half.
    swapEquipmentSheet(parts_.trashCanParts[0], item.extraSheet);
    setFrameIfKnown(parts_.trashCanParts[0], "sprites/" + item.spriteName + "_left");
    setFrameIfKnown(parts_.trashCanParts[1], "sprites/" + item.spriteName + "_right");
    for (engine::Sprite* part : parts_.trashCanParts) {
        if (isGolden(item)) addGoldenSparkle(part);
        else removeSparkle(part);
    }
}

// Unlike the equipment, an unknown floor does not stop the change: without a sprite name the pink
// checkers are laid.
void KitchenSkins::refreshFloor() {
    SheetHolds* holds = SheetHolds::getInstance();
    if (!floorSheet_.empty()) {
        holds->unload(floorSheet_);
        floorSheet_.clear();
    }
    const int floorId = int(PlayerProfile::getInstance()->getCurrentFloor());
    const DecorItemInfo item = DecorManager::getInstance()->getItemInCategory(kShopFloors, floorId);
    const std::string floorName = item.spriteName.empty() ? "floor_pinkcheckers" : item.spriteName;
    if (!item.extraSheet.empty()) {
        holds->load(item.extraSheet);
        floorSheet_ = item.extraSheet;
    }
    applyFloor(floorName);
}

// Replaces the floor node but leaves floorSheet_ alone, so a caller whose floor needs an extra
// sheet must load it first, as refreshFloor does.
void KitchenSkins::applyFloor(const std::string& floorName) {
    if (parts_.floorNode) parts_.floorNode->removeFromParent();
    parts_.floorNode = engine::Node::create();
    parts_.floorNode->setName("kitchenFloor");
    const float k = CounterScale::getInstance().scale(*GameManager::getInstance());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size layer = layer_.getContentSize();
    const bool animated = floorName == "floor_poolglasstiles";
    auto makeTile = [&]() -> engine::Sprite* {
        if (animated) return engine::Sprite::createWithSpriteFrameName("sprites/floor_poolglasstiles_tile01");
        return engine::Sprite::create(floorName + "_tile.ccz");
    };
    // The first tile is made early to learn the tile size, then reused as the piece at column 0,
    // row 0. If it cannot be made, the size stays zero and no grid is laid.
    engine::Sprite* probe = makeTile();
    const engine::Size tile = probe ? probe->getContentSize() : engine::Size();
    if (tile.width > 0 && tile.height > 0 && k > 0) {
        // The extra visible width puts half a screen of floor on either side. With k = 1, a layer
        // 1860 wide, a view 1000 wide and tiles of 256, this is (2000 + 1000) / 256 = 11.7, so 12
        // columns starting at x = -500.
        const int columns = int(std::ceil((layer.width / k / 0.93f + visible.width) / tile.width));
        const int rows = int(std::ceil((layer.height / k / 0.93f) / tile.height));
        // Centres the enlarged height on the unscaled one. For a layer 744 high, 744 / 0.93 = 800;
        // at k = 0.8 the floor must cover 1000, so it starts at -100 and reaches 900. At k = 1 the
        // shift is zero.
        const float y0 = -layer.height / 0.93f * (1.0f - k) * 0.5f / k;
        std::vector<engine::SpriteFrame*> frames;
        if (animated) {
            for (int i = 1; i <= 3; ++i) {
                char name[64];
                std::snprintf(name, sizeof(name), "sprites/floor_poolglasstiles_tile%02d", i);
                // Frames absent from the cache are left out; if none is found, the tiles simply
                // stay still.
                if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                    frames.push_back(frame);
            }
        }
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                engine::Sprite* piece = (c == 0 && r == 0) ? probe : makeTile();
                if (!piece) continue;
                piece->setAnchorPoint(engine::Vec2(0, 0));
                piece->setPosition(float(c) * tile.width - 0.5f * visible.width, float(r) * tile.height + y0);
                // At 0.4 s a frame, the full set of three loops every 1.2 s.
                if (!frames.empty())
                    piece->runAction(engine::RepeatForever::create(
                        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.4f))));
                parts_.floorNode->addChild(piece);
            }
        }
    }
    // Depth -1 draws the floor beneath children at the default depth 0. The node is added even
    // when it holds no tiles.
    layer_.addChild(parts_.floorNode, -1);
}

// Each step returns by itself when its item or part is absent, so one missing piece does not keep
// the others from being dressed.
void KitchenSkins::applyEquipment() {
    applyContainers();
    applyDoughContainer();
    applyCutter();
    applyTrashCan();
    applyPrepTable();
    applyZuzuzBoard();
    applyCuttingTable();
    applyBoxingTable();
}
