/*
 * Builds a pizza node and adds its pieces one at a time, keeping the sprites, the cost and the
 * undo history together. The engine sprite's init comes first, then the dough type, then
 * setUpCrust, which fixes the radius and the cheese layer that addPiece relies on. Ready-made
 * pizzas then get their pieces and cuts at once, while a raw one plays a fling and announces
 * itself on landing. On ordinary graphics chips a sauce or cheese dab goes into a clipping stencil
 * and uncovers a look drawn at full size; on weak ones the dab itself is visible. The pieces map
 * is the shared state behind the counts, the bounds and the main topping.
 */
#include "core/RemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/ToppingStock.h"
#include "kitchen/Zuzuz.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Utils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/orders/OrderSpecParser.h"
#include "game/art/LowEndGpu.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"

namespace zuzuz_detail {

constexpr float kNodeScale = 0.94f;
constexpr float kLookScale = 0.9f;
constexpr int kFlingFrames = 8;
constexpr float kFlingSeconds = 0.8f;
constexpr float kAfterLandingSeconds = 0.1f;
// Slightly before the fling ends at 0.8 seconds, so the sound starts just ahead of the landing.
constexpr float kDoughSoundDelay = 0.71f;
// Brushing sounds play at most this often.
constexpr int kPaintSoundGapMillis = 70;
// Sauce and cheese grow cheaper past these many cost units, and free past the second.
constexpr int kHalfPriceUnits = 150;
constexpr int kFreeUnits = 250;
// On a weak graphics chip nothing may stick out of the crust, as there is no clipping.
constexpr float kLowEndReach = 0.75f;
// A record's pieces are drawn within this part of the radius.
constexpr float kRecordReach = 0.95f;
// A stored coordinate of 127 means one full radius from the centre.
constexpr float kRecordScale = 127.0f;
constexpr int kProposeRingZ = 10;
constexpr int kCutLineZ = 8;

}  // namespace zuzuz_detail

// lowEndGpu has to be known before setUpCrust runs, because it decides whether the layers are
// clipping nodes or plain ones.
Zuzuz::Zuzuz() {
    GameManager* manager = GameManager::getInstance();
    cost = OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
               .toppingCost(ToppingInfo::kNoTopping);
    lowEndGpu = isLowEndGpu();
    lastSoundMillis = engine::utils::getTimeInMilliseconds();
}

Zuzuz::~Zuzuz() = default;

Zuzuz* Zuzuz::create(bool wheat, bool isGuided) { return engine::createAndInit<Zuzuz>(wheat, isGuided); }

Zuzuz* Zuzuz::createFromRecipe(const ZuzuzRecipe& recipe, bool cooked) {
    return engine::autoreleaseIfInit(new Zuzuz(), [&](Zuzuz* z) { return z->initFromRecipe(recipe, cooked); });
}

Zuzuz* Zuzuz::createFromCodes(bool cooked, std::string codes, std::string skin) {
    return engine::autoreleaseIfInit(new Zuzuz(), [&](Zuzuz* z) { return z->initFromCodes(cooked, codes, skin); });
}

// The group id stands for "any sauce" and has no look of its own, so it is not a sauce here;
// callers that accept it test for it separately.
bool Zuzuz::isSauce(int toppingId) const {
    return toppingId != ToppingInfo::kSauceGroup &&
           GameManager::getInstance()->getToppingGroup(toppingId) == ToppingInfo::kSauceGroup;
}

// States at or below 0 are raw, 1 cooked, 2 well done, and 3 or more burnt. The ancient crust has
// one frame that overrides both dough and state.
std::string Zuzuz::crustFrameFor(int state) const {
    if (ancientCrust) return "Zuzuz_Ancient_Crust";
    const char* look = state <= 0 ? "Uncooked" : state == 1 ? "Cooked" : state == 2 ? "Welldone" : "Burnt";
    return "Zuzuz" + doughSuffix(wheatDough) + "_" + look + "_Crust";
}

// Copies the crust's rotation and flip so the look lines up with it; setUpCrust must have rolled
// both values before this is called.
engine::Sprite* Zuzuz::lookSprite(const std::string& frame) const {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setRotation(crustRotation_);
    sprite->setFlippedX(crustFlipped_);
    sprite->setScale(zuzuz_detail::kLookScale);
    return sprite;
}

// Run once per pizza, after wheatDough is set and before any piece is added: it picks the crust
// frame by dough and resets the cost to the bare price, which would wipe out what pieces had
// added.
void Zuzuz::setUpCrust(bool cooked) {
    namespace d = zuzuz_detail;
    GameManager* manager = GameManager::getInstance();
    cost = OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
               .toppingCost(ToppingInfo::kNoTopping);
    crust = engine::Sprite::createWithSpriteFrameName(crustFrameFor(cooked ? 1 : 0));
    crustRotation_ = static_cast<float>(randomInt(360));
    crustFlipped_ = randomInt(2) == 1;
    crust->setName("zuzuzCrust");
    crust->setRotation(crustRotation_);
    crust->setFlippedX(crustFlipped_);
    addChild(crust, -1);
    setScale(d::kNodeScale);
    setCascadeOpacityEnabled(true);
    // Taken from the unscaled crust, so it is in the node's own coordinates, as piece positions
    // are; the node's 0.94 scale must not be applied to it again.
    radius = crust->getContentSize().width * 0.5f;

    const std::string cheeseFrame = cooked ? "Zuzuz_Cooked_Cheese" : "Zuzuz_Uncooked_Cheese";
    if (lowEndGpu) {
        cheeseLayer = engine::Node::create();
        cheeseLayer->setCascadeOpacityEnabled(true);
    } else {
        // The stencil starts empty, so no cheese shows until addPiece puts brush dabs into it.
        engine::ClippingNode* clip = engine::ClippingNode::create(engine::Node::create());
        // At threshold 0 the fully transparent parts of a brush sprite uncover nothing, so a dab
        // shows its painted shape and not its whole rectangle.
        clip->setAlphaThreshold(0);
        engine::Sprite* look = lookSprite(cheeseFrame);
        clip->addChild(look);
        currentLooks_[clip] = look;
        cheeseLayer = clip;
    }
    addChild(cheeseLayer, 3);
    // Sauce layers are made later, on first use, and getSauceLayer reads this to pick a raw or
    // cooked look that matches the cheese.
    cookedLook_ = cooked;
}

bool Zuzuz::init(bool wheat, bool isGuided) {
    namespace d = zuzuz_detail;
    if (!engine::Sprite::init()) return false;
    lastSoundMillis = engine::utils::getTimeInMilliseconds();
    guided = isGuided;
    wheatDough = wheat;
    setUpCrust(false);
    crust->setVisible(false);
    cheeseLayer->setVisible(false);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> fling;
    char name[64];
    for (int i = 1; i <= d::kFlingFrames; ++i) {
        std::snprintf(name, sizeof name, "dough%s_fling_%02d", doughSuffix(wheatDough).c_str(), i);
        fling.push_back(frames->getSpriteFrameForSprite(name));
    }
    // Starting on the first frame gives the sprite a picture before the animation's first step.
    engine::Sprite* flingSprite = engine::Sprite::createWithSpriteFrame(fling.front());
    addChild(flingSprite, 1);
    flingSprite->runAction(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(fling, d::kFlingSeconds / d::kFlingFrames)));
    // The landing runs on the pizza, so the fling sprite can go without ending its own action.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(d::kFlingSeconds), engine::CallFunc::create([this, flingSprite] {
            // The crust is shown and the stage set before the event goes out, so listeners receive
            // a pizza that is already in the toppings stage.
            flingSprite->removeFromParent();
            crust->setVisible(true);
            cheeseLayer->setVisible(true);
            setStage(kStageToppings);
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("NEW_ZUZUZ", this);
        }),
        engine::DelayTime::create(d::kAfterLandingSeconds)));

    cutLine = engine::Sprite::createWithSpriteFrameName("Cutting_Guide_10");
    cutLine->setRotation(90);
    const float lineWidth = cutLine->getContentSize().width;
    if (lineWidth > 0) cutLine->setScale(2 * radius / lineWidth);
    cutLine->setVisible(false);
    addChild(cutLine, d::kCutLineZ);

    runAction(engine::Sequence::create(engine::DelayTime::create(d::kDoughSoundDelay), engine::CallFunc::create([] {
                                           AudioManager::getInstance()->playEffect("Audio/Placing Dough");
                                       })));
    return true;
}

// Works in two passes: the first finds how far the stored pieces reach, the second places them,
// shrunk by one common factor so the arrangement keeps its proportions.
bool Zuzuz::initFromRecipe(const ZuzuzRecipe& recipe, bool cooked) {
    namespace d = zuzuz_detail;
    if (!engine::Sprite::init()) return false;
    wheatDough = recipe.wheatDough;
    guided = false;
    setUpCrust(cooked);

    const float unit = radius / d::kRecordScale;
    float farX = 0, farY = 0;
    for (const auto& [id, positions] : recipe.toppingPositions)
        for (const auto& [x, y] : positions) {
            // The reach is measured on each axis separately, not as a distance from the centre, so
            // farX and farY may come from different pieces.
            farX = std::max(farX, std::fabs(x * unit));
            farY = std::max(farY, std::fabs(y * unit));
        }
    const float reach = radius * d::kRecordReach;
    // With radius 100 the reach is 95; a farthest x of 190 gives a shrink of 2 and halves every
    // position. Values below 1 are raised to 1, so a compact record is not enlarged.
    float shrink = reach > 0 ? std::max(farX / reach, farY / reach) : 1.0f;
    if (shrink <= 1.0f) shrink = 1.0f;

    for (const auto& [storedId, positions] : recipe.toppingPositions) {
        int id = storedId;
        // A pizza made for "any sauce" keeps its sauce under the group; draw it as the sauce the shop uses.
        if (id == ToppingInfo::kSauceGroup) id = equippedSauce();
        // Checked after the group has been swapped for a real sauce, so the test sees the id that
        // will be drawn.
        if (id >= ToppingInfo::kNoTopping) continue;
        for (const auto& [x, y] : positions)
            addPiece(id, false, true, nullptr, engine::Vec2(x * unit, y * unit) / shrink);
    }
    // A cut is stored as a byte of two-degree steps, clockwise: 45 becomes -90 degrees.
    for (uint8_t b : recipe.cuts) addCut(-2.0f * b, false, false);
    setStage(kStageFinished);
    bakeState = recipe.bakeState;
    return true;
}

// The skin is stored before any piece is placed, because addPiece reads it. If the text expands to
// several orders, the first one is drawn.
bool Zuzuz::initFromCodes(bool cooked, std::string codes, std::string skin) {
    if (!engine::Sprite::init()) return false;
    toppingSkin = std::move(skin);
    const std::vector<ZuzuzOrder> parsed = expandOrderItems(parseOrderSpec(codes), {}, {});
    if (parsed.empty()) return false;
    return initFromOrder(parsed.front(), cooked);
}

// An empty second half means a whole pizza, and only then is cookOption used as a picture name;
// halves pass an empty shape and are filled by area.
bool Zuzuz::initFromOrder(const ZuzuzOrder& order, bool cooked) {
    wheatDough = order.wheatDough;
    guided = false;
    setUpCrust(cooked);
    if (order.wellDone) bakeState = 2;
    if (order.secondHalf.empty()) {
        placeOrderHalf(order.firstHalf, kWholePizza, order.cookOption, true);
    } else {
        placeOrderHalf(order.firstHalf, kLeftHalf, "", true);
        placeOrderHalf(order.secondHalf, kRightHalf, "", false);
    }
    if (order.slices > 1) {
        // Each cut runs right across, so half as many cuts as slices are needed: 8 slices give a
        // step of 45 and cuts at 90, 135, 180 and 225. The test above also keeps a slice count of
        // 0 from dividing.
        const int step = 360 / order.slices;
        for (int j = 0; j < order.slices / 2; ++j) addCut(static_cast<float>(90 + j * step), false, false);
    }
    setStage(kStageFinished);
    return true;
}

void Zuzuz::placeOrderHalf(const std::vector<int32_t>& toppings, int area, const std::string& shape, bool setsGeneric) {
    GameManager* manager = GameManager::getInstance();
    for (int32_t t : toppings) {
        // The group id is listed by itself because isSauce rejects it; being a spread also exempts
        // it from the non-topping check that follows.
        const bool spread = t == ToppingInfo::kSauceGroup || t == ToppingInfo::kCheese || isSauce(t);
        if (!spread && t >= ToppingInfo::kNoTopping) continue;  // "none", the wheat mark and other non-toppings
        if (t == ToppingInfo::kSauceGroup && setsGeneric) genericSauceOrdered = true;
        const std::string code = manager->getToppingById(t).code;
        // A picture places its own grid of pieces and takes precedence over the area. The grid
        // needs a concrete sauce, so the group is replaced here, while the plain spread below is
        // handed the group id itself.
        if (!shape.empty() && hasToppingPicture(shape, code)) {
            placeToppingGrid(t == ToppingInfo::kSauceGroup ? equippedSauce() : t, getToppingPicture(shape, code));
        } else if (spread) {
            spreadSauceOrCheese(t, area, false, true);
        } else {
            addToppingHandful(t, area, false, true);
        }
    }
}

// An empty slot reads as kNoTopping; the result is a concrete id, so callers can draw it without
// another check.
int Zuzuz::equippedSauce() const {
    GameManager* manager = GameManager::getInstance();
    int sauce = PlayerToppings(*manager, *PlayerProfile::getInstance()).sauceSlot(1);
    if (sauce == ToppingInfo::kNoTopping) sauce = PlayerToppings(*manager, *PlayerProfile::getInstance()).sauceSlot(2);
    return sauce == ToppingInfo::kNoTopping ? ToppingInfo::kTomatoSauce : sauce;
}

// Creates a layer at most once per sauce and remembers it in sauceLayers, so later dabs of that
// sauce join the same stencil or plain node.
engine::Node* Zuzuz::getSauceLayer(int toppingId) {
    for (const auto& [id, layer] : sauceLayers)
        if (id == toppingId) return layer;
    if (!isSauce(toppingId)) return nullptr;
    engine::Node* layer = nullptr;
    if (lowEndGpu) {
        layer = engine::Node::create();
        layer->setCascadeOpacityEnabled(true);
    } else {
        engine::ClippingNode* clip = engine::ClippingNode::create(engine::Node::create());
        clip->setAlphaThreshold(0);
        const std::string code = GameManager::getInstance()->getToppingById(toppingId).code;
        engine::Sprite* look = lookSprite(std::string("Zuzuz_") + (cookedLook_ ? "Cooked_" : "Uncooked_") + code);
        look->setTag(kRawLookTag);
        clip->addChild(look);
        currentLooks_[clip] = look;
        layer = clip;
    }
    // All sauces share z-order 2, so one added later is drawn over the earlier ones, and the
    // cheese at 3 covers them all.
    addChild(layer, 2);
    sauceLayers.emplace_back(toppingId, layer);
    return layer;
}

// Makes the sprite, opens an undo record if asked, places the piece, then charges for it. A spread
// with no layer returns 0 and leaves outPiece, the history and the cost untouched.
int Zuzuz::addPiece(int toppingId, bool withSound, bool record, engine::Sprite** outPiece, engine::Vec2 position) {
    namespace d = zuzuz_detail;
    GameManager* manager = GameManager::getInstance();
    const bool sauce = isSauce(toppingId);
    const bool cheese = toppingId == ToppingInfo::kCheese;
    engine::Sprite* piece = nullptr;
    if (sauce || cheese) {
        engine::Node* layer = sauce ? getSauceLayer(toppingId) : cheeseLayer;
        if (!layer) return 0;
        if (lowEndGpu) {
            piece = engine::Sprite::createWithSpriteFrameName(sauce ? manager->getToppingById(toppingId).code + "_piece"
                                                                    : std::string("Cheese_Piece"));
            layer->addChild(piece);
        } else {
            piece = engine::Sprite::createWithSpriteFrameName(sauce ? "ui/zuzuz/Sauce_Brush" : "ui/zuzuz/Cheese_Brush");
            // The dab is a hole in the mask, not a visible sprite. The cast relies on lowEndGpu
            // keeping the value it had when the layer was built.
            static_cast<engine::ClippingNode*>(layer)->getStencil()->addChild(piece);
        }
        // The clock restarts only when a sound plays, so dabs 30 ms apart are heard on every third
        // one, after 90 ms.
        if (withSound && getMillisSinceLastSound() > d::kPaintSoundGapMillis) {
            AudioManager::getInstance()->playEffect(sauce ? "Audio/Painting toppings 02"
                                                          : "Audio/Painting toppings 01");
            lastSoundMillis = engine::utils::getTimeInMilliseconds();
        }
    } else {
        // Later choices override earlier ones: the player's skin, the plain code, the seasonal
        // look for ids 3 and 8, and last the pizza's own toppingSkin.
        std::string skin = ToppingSkins::getInstance()->get(toppingId);
        if (skin.empty()) skin = manager->getToppingById(toppingId).code;  // skins not read yet: the plain look
        if (toppingId == 3 && SeasonCalendar(*RemoteConfig::getInstance()).isValentines23Active()) skin = "pepheart";
        if (toppingId == 8 && SeasonCalendar(*RemoteConfig::getInstance()).isStPatricks23Active()) skin = "bpclover";
        if (!toppingSkin.empty()) skin = toppingSkin;
        piece = engine::Sprite::createWithSpriteFrameName("Toppings/" + skin + std::to_string(1 + randomInt(3)));
        addChild(piece, 4);
        if (withSound)
            AudioManager::getInstance()->playEffect("Audio/Placing toppings 0" + std::to_string(1 + randomInt(5)));
        // One piece of a stocked topping marks the whole pizza; nothing here clears the mark or
        // uses up stock.
        if (ToppingStock::amount(*PlayerProfile::getInstance(), toppingId) > 0) organic = true;
    }
    // Must run before the piece joins the map, so that pieceCount is still the count from before.
    // A run of one topping shares a single record: three pieces of id 5 on top of four existing
    // ones leave just {5, 4, 1, 0}.
    if (record && toppingId != lastRecordedTopping) {
        lastRecordedTopping = toppingId;
        undoRecords.push_back({toppingId, pieceCount(toppingId), 1, 0});
    }
    piece->setRotation(static_cast<float>(randomInt(360)));
    piece->setFlippedX(randomInt(2) == 1);
    // Pulls an outlying piece back along its own direction: with radius 100, a piece 90 from the
    // centre moves to 75.
    if (lowEndGpu && position.length() > d::kLowEndReach * radius)
        position = position.getNormalized() * (d::kLowEndReach * radius);
    piece->setPosition(position);
    // The list holds its own reference, so the sprite outlives its removal from the parent until
    // its entry is erased.
    pieces[toppingId].emplace_back(piece);
    if (outPiece) *outPiece = piece;

    const float full =
        static_cast<float>(OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                               .toppingCost(toppingId));
    float added = full;
    if (sauce || cheese) {
        int& amount = sauce ? sauceAmount : cheeseAmount;
        // The total before this dab sets the price: at a full price of 20, a dab at 140 adds 20
        // and the next, at 160, adds 10. From 250 on dabs are free. All sauces share one total,
        // while cheese has its own.
        added = amount >= d::kFreeUnits ? 0.0f : amount >= d::kHalfPriceUnits ? full * 0.5f : full;
        amount += static_cast<int>(added);
    }
    // Halves are cut down to whole units, so a half price of 2.5 adds 2 to the amount, the cost
    // and the returned value alike.
    cost += static_cast<int>(added);
    return static_cast<int>(added);
}

// Looks the id up without the map's [] operator, which would insert an empty list for a topping
// that was never placed.
int Zuzuz::pieceCount(int toppingId) const {
    const auto found = pieces.find(toppingId);
    return found == pieces.end() ? 0 : static_cast<int>(found->second.size());
}

bool Zuzuz::hasTopping(int toppingId) const { return pieceCount(toppingId) > 0; }

// Later pieces move down one index, so several removals should go from the back. An index past the
// end does nothing; cost, amounts and undo records are not changed here.
void Zuzuz::removePieceSprite(int toppingId, size_t index) {
    std::vector<engine::RefPtr<engine::Sprite>>& list = pieces[toppingId];
    if (index >= list.size()) return;
    list[index]->removeFromParent();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Checks run from most to least specific, over the toppings in the manager's list; cheese and
// sauces count as the kind only when nothing else lies on the pizza.
int Zuzuz::getMainTopping() const {
    GameManager* manager = GameManager::getInstance();
    std::vector<int> present;
    for (const ToppingInfo& topping : manager->getToppingList())
        if (hasTopping(topping.id)) present.push_back(topping.id);
    const auto has = [&present](int id) { return std::find(present.begin(), present.end(), id) != present.end(); };
    bool classics = true;
    for (int id = 3; id <= 8; ++id) classics = classics && has(id);
    const bool beyondClassics = std::any_of(present.begin(), present.end(), [](int id) { return id > 8; });
    // Any present id above 8, of whatever kind, rules this out; the six classics are then still
    // among the others, so the result is 51.
    if (classics && !beyondClassics) return 31;
    std::vector<int> others;
    for (int id : present)
        if (id != ToppingInfo::kCheese && manager->getToppingGroup(id) != ToppingInfo::kSauceGroup)
            others.push_back(id);
    if (others.size() == 1) return others.front();
    if (!others.empty()) return 51;
    // Cheese needs tomato or pesto sauce beside it; cheese alone, or with another sauce, falls
    // through to kNoTopping.
    if (has(ToppingInfo::kCheese) && (has(ToppingInfo::kTomatoSauce) || has(ToppingInfo::kPestoSauce)))
        return ToppingInfo::kCheese;
    return ToppingInfo::kNoTopping;
}

// Covers the centres of the pieces, not their outlines, so a single piece gives a rectangle of
// zero size.
engine::Rect Zuzuz::getPiecePositionBounds(const std::vector<int>& toppingIds) const {
    // The limits start inverted so that the first piece replaces both. If no piece matches they
    // stay so, and the result has a width and height of -2000, which callers can take as empty.
    engine::Vec2 low(1000, 1000), high(-1000, -1000);
    for (int id : toppingIds) {
        const auto found = pieces.find(id);
        if (found == pieces.end()) continue;
        for (const auto& piece : found->second) {
            const engine::Vec2 p = piece->getPosition();
            low = engine::Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
            high = engine::Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
        }
    }
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

int Zuzuz::getMillisSinceLastSound() const {
    return static_cast<int>(engine::utils::getTimeInMilliseconds() - lastSoundMillis);
}

// The ring is a child, so it moves, scales and fades with the pizza. Each call adds another ring,
// as the flag is set here but not tested.
void Zuzuz::showProposeRing() {
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("propose_ring");
    ring->setPosition(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(ring, zuzuz_detail::kProposeRingZ);
    proposeRingShown = true;
}
