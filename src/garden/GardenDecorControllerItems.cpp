// The garden picture's decorations: the switched-on garden items (and a previewed one), each as its own
// moving class, a tree row, a brick border, an animated or a still picture; then the winter bonus.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "decor/DecorItemFrames.h"
#include "decor/GardenAnimatedDecor.h"
#include "decor/GardenElephantAndTrees.h"
#include "decor/GardenHalloweenDecor.h"
#include "decor/GardenInteractableDecor.h"
#include "engine/actions/Actions.h"
#include "engine/base/NumberParsing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "garden/GardenDecorController.h"

namespace garden_items_detail {

constexpr const char* kGardenCategory = "5_GARDEN_ITEM";
constexpr int kGingerbreadZ = 79;
constexpr int kGingerbreadPieces = 9;
constexpr int kTikiBirdFrames = 14;
constexpr int kTikiBirdZ = 10000;
constexpr int kStairsZ = 16;
// A layer list longer than these is a damaged row, not a decoration.
constexpr size_t kMostLayers = 8;
constexpr size_t kMostLayerFrames = 32;

// The layers of a layered item, from its row's last column: "delay:n n n|delay:n n n".
std::vector<LayeredAnimationItem::Layer> readLayers(const std::string& text) {
    // "0.2:1 2 3|x:4 200" gives two layers: frames 1, 2, 3 at 0.2 seconds, and frame 4 at the
    // fallback of 0.1. A piece without a colon is dropped, but one whose numbers are all unusable
    // stays as a layer without frames.
    std::vector<LayeredAnimationItem::Layer> layers;
    std::stringstream all(text);
    std::string piece;
    while (std::getline(all, piece, '|') && layers.size() < kMostLayers) {
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        LayeredAnimationItem::Layer layer;
        float delay = 0;
        // Zero, negative, unreadable and ten or more seconds all fall back to 0.1.
        layer.delay =
            engine::parseNumberStrict(piece.substr(0, colon), delay) && delay > 0 && delay < 10 ? delay : 0.1f;
        std::stringstream numbers(piece.substr(colon + 1));
        std::string word;
        while (numbers >> word && layer.frames.size() < kMostLayerFrames) {
            int32_t number = 0;
            // A bad number is passed over and the reading goes on, so one slip doesn't cost the
            // rest of the layer.
            if (engine::parseIntegerStrict(word, number) && number >= 1 && number <= 99) layer.frames.push_back(number);
        }
        layers.push_back(layer);
    }
    return layers;
}

// Handed to animationFrames as its test of which names really have a picture in the cache.
bool frameExists(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// Null when the frame is missing. The bottom left anchor lets the picture sit at position zero
// without coordinates of its own.
engine::Sprite* originSprite(const std::string& frame) {
    engine::SpriteFrame* picture = decor_item::frameNamed(frame);
    if (!picture) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(picture);
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    return sprite;
}

}  // namespace garden_items_detail

namespace gid = garden_items_detail;

// Adds to what is there and clears nothing, so a caller that wants a fresh set calls
// removeDecorations first, as the reload listener does.
void GardenDecorController::placeDecorations() {
    DecorManager* decor = DecorManager::getInstance();
    std::vector<DecorItemInfo> available = decor->getAvailableItemsInCategory(gid::kGardenCategory);
    DecorItemInfo preview;
    const bool previewing = previewItemId_ >= 0;
    if (previewing) preview = decor->getGardenItem(previewItemId_);
    // The previewed item counts only if its row is a garden item; with any other id the garden
    // shows just the available ones.
    const std::vector<DecorItemInfo> placed = garden_picture::itemsToPlace(
        available, previewing && preview.category == gid::kGardenCategory ? &preview : nullptr);
    const bool sleigh = garden_picture::placesSleigh(placed);
    for (const DecorItemInfo& item : placed) placeItem(item, sleigh);
    refreshGingerbread();
}

// A single item comes without the full list, so the sleigh, id 96, is looked for by the names
// placeItem gave to the nodes already standing. Those nodes keep the picture they were made with.
void GardenDecorController::addDecoration(const DecorItemInfo& item) {
    bool sleigh = item.id == 96;
    for (const auto& node : decorNodes_) sleigh = sleigh || node->getName() == "decor_96";
    placeItem(item, sleigh);
}

// The nodes leave the picture before their sheets are released. A sheet shared by two items is
// listed twice and unloaded twice, matching its loads. The gingerbread stays, as
// refreshGingerbread alone adds and removes it.
void GardenDecorController::removeDecorations() {
    for (const auto& node : decorNodes_) node->removeFromParent();
    decorNodes_.clear();
    for (const std::string& sheet : loadedSheets_) SheetHolds::getInstance()->unload(sheet);
    loadedSheets_.clear();
}

void GardenDecorController::refreshGingerbread() {
    if (DecorManager::getInstance()->isWinterGardenSetPlaced()) {
        // Makes repeated calls harmless: a reload with the set still placed doesn't stack a second
        // row of pieces.
        if (!gingerbread_.empty()) return;
        char name[40];
        for (int piece = 1; piece <= gid::kGingerbreadPieces; ++piece) {
            std::snprintf(name, sizeof name, "sprites/gingerbread/bread%02d", piece);
            // A piece without a picture is skipped, so getGingerbreadCount can be below nine.
            if (engine::Sprite* bread = gid::originSprite(name)) {
                addChild(bread, gid::kGingerbreadZ);
                gingerbread_.emplace_back(bread);
            }
        }
        return;
    }
    for (const auto& bread : gingerbread_) bread->removeFromParent();
    gingerbread_.clear();
}

// The sheets are loaded before makeDecoration because it looks its frames up by name. They are
// noted even when no node results, so removeDecorations releases them all the same. Nothing checks
// whether the item already stands; placing it twice draws it twice.
void GardenDecorController::placeItem(const DecorItemInfo& item, bool sleighPlaced) {
    auto load = [&](const std::string& sheet) {
        // "NEON" in a sheet column is not loaded as a sheet. Empty names are passed over too, so
        // "A,,B" loads A and B.
        if (sheet.empty() || sheet == "NEON") return;
        SheetHolds::getInstance()->load(sheet);
        loadedSheets_.push_back(sheet);
    };
    load(item.extraSheet);
    std::stringstream sheets(item.spriteSheets);
    std::string sheet;
    while (std::getline(sheets, sheet, ',')) load(sheet);
    engine::Node* node = makeDecoration(item, sleighPlaced);
    if (!node) return;
    // addDecoration reads this name to find the sleigh, so the two spellings must stay alike.
    node->setName("decor_" + std::to_string(item.id));
    addChild(node, item.zOrder);
    decorNodes_.emplace_back(node);
}

// The first match wins: the id, then the slot, then the frame count, and a still picture last. A
// tree row with several frames therefore still becomes a TreeDecorItem. The node is returned
// without a parent, and null means there is nothing to show.
engine::Node* GardenDecorController::makeDecoration(const DecorItemInfo& item, bool sleighPlaced) {
    engine::Node* node = nullptr;
    switch (item.id) {
    case 79: node = WitchsHideout::create(); break;
    case 80: node = SkeletonHands::createWithArea(this); break;
    case 82: node = MagicBroom::create(); break;
    case 85: node = InteractableItem::create(item); break;
    case 94: node = PeppermintGiftPipe::create(item); break;
    case 95: node = SleighBellFence::create(item); break;
    case 115: node = FernyBushes::create(item); break;
    case 119: node = RainbowElephant::create(item); break;
    case 123:
    case 159:
    case 160: node = LayeredAnimationItem::create(item, gid::readLayers(item.extraText2)); break;
    default: break;
    }
    // If one of the classes above gives no node, the item goes on to the general kinds below.
    if (node) {
        node->setAnchorPoint(engine::Vec2::ZERO);
        return node;
    }
    if (item.id == 103 || item.slot == "G_TREE_SINGLE") return TreeDecorItem::create(item);
    if (item.slot == "G_BRICK_DECOR_SINGLE") return makeBrickBorder(item);
    if (item.frameCount > 1) return makeAnimatedDecoration(item);
    engine::Sprite* still = gid::originSprite(garden_picture::itemPicture(item, sleighPlaced));
    if (!still) return nullptr;
    if (item.id == 135) {
        // The tiki fence's bird bobs on its post.
        const auto frames = decor_item::numberedRange("sprites/tiki_bird_fence_bird", 1, gid::kTikiBirdFrames);
        if (!frames.empty()) {
            engine::Sprite* bird = engine::Sprite::createWithSpriteFrame(frames.front());
            const engine::Size size = still->getContentSize();
            // Set as a share of the fence picture, so it follows its size: on one of 500 by 400
            // the bird sits at (214, 309.2).
            bird->setPosition(0.428f * size.width, 0.773f * size.height);
            if (frames.size() > 1)
                bird->runAction(engine::RepeatForever::create(
                    decor_item::playFrames(frames, item.frameDelay > 0 ? item.frameDelay : 0.1f)));
            still->addChild(bird, gid::kTikiBirdZ);
        }
    }
    if (item.id == 147) {
        if (engine::Sprite* stairs = gid::originSprite("sprites/" + item.spriteName + "_stairs"))
            still->addChild(stairs, gid::kStairsZ);
    }
    return still;
}

// One brick picture repeated at the places brickCopies lists as shares of a canvas. The garden
// frame only lends its untrimmed size and is never drawn; without it the node's own size serves.
// Opacity and colour cascade so that fading or tinting the border reaches every copy.
engine::Node* GardenDecorController::makeBrickBorder(const DecorItemInfo& item) {
    engine::SpriteFrame* canvas = decor_item::frameNamed("GardenMain/garden_frame");
    engine::SpriteFrame* brick = decor_item::frameNamed("sprites/" + item.spriteName);
    if (!brick) return nullptr;
    engine::Node* border = engine::Node::create();
    border->setContentSize(canvas ? canvas->getOriginalSize() : getContentSize());
    border->setCascadeOpacityEnabled(true);
    border->setCascadeColorEnabled(true);
    const engine::Size size = border->getContentSize();
    for (const garden_picture::BrickCopy& copy : garden_picture::brickCopies()) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(brick);
        piece->setPosition(copy.position.x * size.width, copy.position.y * size.height);
        piece->setScale(copy.scale);
        piece->setFlippedX(copy.mirrored);
        border->addChild(piece);
    }
    return border;
}

engine::Node* GardenDecorController::makeAnimatedDecoration(const DecorItemInfo& item) {
    const std::vector<std::string> names =
        garden_picture::animationFrames(item.spriteName, item.animValueB, gid::frameExists);
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) frames.push_back(decor_item::frameNamed(name));
    if (frames.empty()) return nullptr;
    engine::Sprite* moving = engine::Sprite::createWithSpriteFrame(frames.front());
    moving->setAnchorPoint(engine::Vec2::ZERO);
    const float delay = item.frameDelay > 0 ? item.frameDelay : 0.1f;
    // animValueA is the rest between two plays: 2 waits two seconds, while zero or a negative
    // value starts again at once.
    moving->runAction(engine::RepeatForever::create(engine::Sequence::create(
        decor_item::playFrames(frames, delay), engine::DelayTime::create(std::max(0.0f, item.animValueA)), nullptr)));
    engine::Sprite* still = gid::originSprite("sprites/" + item.spriteName + "_static");
    if (!still) return moving;
    const int type = item.animValueB;
    // The type decides which picture is the parent, and the parent is what gets named, ordered and
    // later removed. Types 1 and 4 hang the moving part on the still one, 2 and 5 the other way
    // round; for other values the still picture isn't attached and the moving one goes alone.
    if (type == 1 || type == 4) {
        // The still picture carries the moving part.
        still->setCascadeOpacityEnabled(true);
        still->addChild(moving);
        return still;
    }
    if (type == 2 || type == 5) moving->addChild(still);
    return moving;
}
