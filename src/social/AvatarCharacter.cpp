/*
 * Draws an avatar either as one premium portrait sprite or as a stack of tinted part layers, and
 * turns it back into its string. Parts go through setComponent, which holds the part's sheet and
 * records it in components_; look() then works out frames, tints and visibility from components_
 * and colours_, and applyLook puts them on the sprites. Sheet holds are counted by hand, so each
 * load needs its matching unload. Sprites of removed parts are hidden and kept for reuse, which
 * makes components_, not layers_, the record of what is worn.
 */
#include "social/AvatarCharacter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "game/SheetHolds.h"

namespace avatar_character_detail {

// An empty name is skipped here and in releaseSheet alike, so a part without a sheet can still be
// recorded in heldSheets_ and the calls stay balanced.
void holdSheet(const std::string& sheet) {
    if (!sheet.empty()) SheetHolds::getInstance()->load(sheet);
}
void releaseSheet(const std::string& sheet) {
    if (!sheet.empty()) SheetHolds::getInstance()->unload(sheet);
}

// The parts share one 200x240 canvas centred on the figure's origin: the head's middle lies 40 points above
// it, and head and hair reach about 62 points round that middle.
constexpr float kHeadRise = 40.0f;
constexpr float kHeadReach = 62.0f;
// In a round window the head sits a little above the middle, so the shoulders show under it.
constexpr float kHeadInWindow = 1.12f;
// The head's reach becomes 0.8 of the window radius. With its middle at 1.12 radii, the top of the
// head ends at 1.92 radii, just inside the window's height of 2.
constexpr float kHeadShare = 0.8f;
constexpr unsigned int kWindowSegments = 48;

}  // namespace avatar_character_detail

AvatarCharacter* AvatarCharacter::createWithAvatarString(const std::string& avatar) {
    const std::string portrait = parsePremiumName(avatar);
    if (!portrait.empty()) return createPremium(portrait);
    return createWithComponents(parseAvatarString(avatar));
}

// The unique_ptr deletes the figure if init fails. On success ownership passes to the autorelease
// pool, so the caller has to add the figure to a parent or retain it.
AvatarCharacter* AvatarCharacter::createPremium(const std::string& name) {
    auto figure = std::unique_ptr<AvatarCharacter>(new AvatarCharacter());
    if (!figure->initPremium(name)) return nullptr;
    figure->autorelease();
    return figure.release();
}

AvatarCharacter* AvatarCharacter::createWithComponents(const AvatarComponents& parts) {
    auto figure = std::unique_ptr<AvatarCharacter>(new AvatarCharacter());
    if (!figure->initWithComponents(parts)) return nullptr;
    figure->autorelease();
    return figure.release();
}

// Returns a node of 2 * radius a side, anchored at its centre, with the figure clipped to a
// circle; nullptr if a piece can't be made or the radius isn't positive.
engine::Node* AvatarCharacter::createRoundPortrait(const std::string& avatar, float radius) {
    namespace d = avatar_character_detail;
    engine::DrawNode* circle = engine::DrawNode::create();
    engine::ClippingNode* clip = engine::ClippingNode::create(circle);
    AvatarCharacter* figure = createWithAvatarString(avatar);
    if (!circle || !clip || !figure || radius <= 0.0f) return nullptr;
    circle->drawSolidCircle(engine::Vec2(radius, radius), radius, 0.0f, d::kWindowSegments,
                            engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    clip->setContentSize(engine::Size(2.0f * radius, 2.0f * radius));
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clip->setCascadeOpacityEnabled(true);
    if (figure->isPremium()) {
        const engine::Size own = figure->getContentSize();
        // The longer side is fitted to the window's diameter. The floor of 1 keeps the division
        // below valid when the portrait has no size.
        const float side = std::max(1.0f, std::max(own.width, own.height));
        figure->setScale(2.0f * radius / side);
        figure->setPosition(engine::Vec2(radius, radius));
    } else {
        // For a radius of 31 the scale is 0.8 * 31 / 62 = 0.4. The origin goes to y = 34.72 - 0.4
        // * 40 = 18.72, which puts the middle of the head at 34.72, above the window's centre at
        // 31.
        const float scale = d::kHeadShare * radius / d::kHeadReach;
        figure->setScale(scale);
        figure->setPosition(engine::Vec2(radius, d::kHeadInWindow * radius - scale * d::kHeadRise));
    }
    clip->addChild(figure);
    return clip;
}

AvatarCharacter::~AvatarCharacter() { clearFigure(); }

// A missing portrait frame isn't a failure: the figure still counts as premium and keeps its name,
// but has no sprite and takes no size from one.
bool AvatarCharacter::initPremium(const std::string& name) {
    if (!engine::Node::init()) return false;
    premiumName_ = name;
    premiumSheet_ = kPortraitSheet;
    // The hold comes before the sprite is created, because the frame is looked up by name.
    avatar_character_detail::holdSheet(premiumSheet_);
    premiumSprite_ = engine::Sprite::createWithSpriteFrameName(kPortraitPrefix + name);
    if (premiumSprite_) {
        setContentSize(premiumSprite_->getContentSize());
        addChild(premiumSprite_.get());
    }
    premium_ = true;
    return true;
}

bool AvatarCharacter::initWithComponents(const AvatarComponents& parts) {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    components_.clear();
    // Colour entries are left out here; both colour slots are resolved below, whether or not the
    // parts contain them.
    for (const auto& [slot, part] : parts)
        if (slot < AvatarString::kHairColorSlot) setComponent(part);
    const AvatarTables tables = AvatarTables::fromRegistry();
    for (int32_t slot : {AvatarString::kHairColorSlot, AvatarString::kSkinToneSlot})
        colours_[slot] = AvatarLook::colourFor(parts, slot, tables.colours);
    if (engine::Sprite* body = getLayer(AvatarComponentInfo::BodySlot)) setContentSize(body->getContentSize());
    // The mouth belongs to no component slot. It is made once and shown again when setAvatarString
    // returns from a portrait to parts.
    if (engine::Sprite* mouth = getLayer(kMouthLayer)) mouth->setVisible(true);
    else layers_[kMouthLayer] = makeLayer(AvatarLook::kMouthFrame, kMouthZOrder);
    // The layers were first painted before the colours were resolved, so they are all painted
    // again here.
    refreshTints();
    premium_ = false;
    return true;
}

// A colour slot with nothing stored falls back to a default AvatarColor, as when parts are set
// during the first init.
AvatarLook AvatarCharacter::look() const {
    return AvatarLook(
        components_,
        colours_.count(AvatarString::kHairColorSlot) ? colours_.at(AvatarString::kHairColorSlot) : AvatarColor(),
        colours_.count(AvatarString::kSkinToneSlot) ? colours_.at(AvatarString::kSkinToneSlot) : AvatarColor());
}

engine::Sprite* AvatarCharacter::makeLayer(const std::string& frame, int zOrder) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setLocalZOrder(zOrder);
    sprite->setCascadeOpacityEnabled(true);
    addChild(sprite, zOrder);
    return sprite;
}

void AvatarCharacter::setComponent(const AvatarComponentInfo& part) {
    namespace d = avatar_character_detail;
    const int32_t slot = part.slot;
    // A colour has no layer of its own. It is only stored here, and shows on the existing layers
    // once refreshTints runs.
    if (slot == AvatarString::kHairColorSlot || slot == AvatarString::kSkinToneSlot) {
        colours_[slot] = AvatarLook::colourFor({{slot, part}}, slot, AvatarTables::fromRegistry().colours);
        return;
    }
    if (slot < 0 || slot >= AvatarString::kHairColorSlot) return;
    engine::Sprite* front = getLayer(slot);
    // The same sprite already on show needs no work. A hidden layer doesn't count, so a part put
    // back after removeComponent takes its hold again.
    if (front && front->isVisible() && components_.count(slot) && components_[slot].spriteName == part.spriteName &&
        !part.spriteName.empty())
        return;
    // Hold the new part's sheet before letting the old one go, so a shared sheet is never dropped between.
    d::holdSheet(part.sheetName);
    auto held = heldSheets_.find(slot);
    if (held != heldSheets_.end()) d::releaseSheet(held->second);
    heldSheets_[slot] = part.sheetName;
    // Recorded before look() is called, since the look is computed from components_.
    components_[slot] = part;
    const AvatarLayerLook shown = look().layer(slot);
    if (!front) {
        front = makeLayer(shown.frame, part.zOrder);
        if (!front) return;
        layers_[slot] = front;
    }
    front->setVisible(true);
    front->setName(part.spriteName + "#" + part.sheetName);
    // Has the last word on visibility: the look may hide the layer just shown.
    applyLook(shown);
}

// Gives back the slot's sheet and hides its sprites, which stay as children for the next part in
// that slot.
void AvatarCharacter::removeComponent(int32_t slot) {
    engine::Sprite* front = getLayer(slot);
    if (!front) return;
    auto held = heldSheets_.find(slot);
    if (held != heldSheets_.end()) {
        avatar_character_detail::releaseSheet(held->second);
        heldSheets_.erase(held);
    }
    front->setVisible(false);
    front->setName("");
    if (engine::Sprite* back = getBackLayer(slot)) back->setVisible(false);
    components_.erase(slot);
}

void AvatarCharacter::refreshTints() {
    const AvatarLook shown = look();
    for (const AvatarLayerLook& layer : shown.layers()) applyLook(layer);
    if (engine::Sprite* mouth = getLayer(kMouthLayer)) mouth->setColor(shown.mouthTint());
}

// Back layers and outlines are created the first time a look asks for them, then hidden or given
// new frames as later looks require.
void AvatarCharacter::applyLook(const AvatarLayerLook& shown) {
    engine::Sprite* front = getLayer(shown.slot);
    if (!front) return;
    front->setSpriteFrame(shown.frame);
    front->setColor(shown.tint);
    front->setVisible(shown.visible);
    applyOutline(front, shown.outlineFrame, shown.outlineTint);
    engine::Sprite* back = getBackLayer(shown.slot);
    if (shown.backFrame.empty()) {
        if (back) back->setVisible(false);
        return;
    }
    if (!back) {
        back = makeLayer(shown.backFrame, components_[shown.slot].backZOrder);
        if (!back) return;
        backLayers_[shown.slot] = back;
    }
    back->setSpriteFrame(shown.backFrame);
    back->setColor(shown.backTint);
    back->setVisible(shown.visible);
    applyOutline(back, shown.backOutlineFrame, shown.outlineTint);
}

// The outline is a child of its layer, found by tag and aligned to the layer's lower left corner,
// so it moves and hides with the layer.
void AvatarCharacter::applyOutline(engine::Sprite* layer, const std::string& frame, const engine::Color3B& tint) {
    auto* outline = dynamic_cast<engine::Sprite*>(layer->getChildByTag(kOutlineTag));
    if (frame.empty()) {
        if (outline) outline->setVisible(false);
        return;
    }
    if (!outline) {
        outline = engine::Sprite::createWithSpriteFrameName(frame);
        if (!outline) return;
        outline->setAnchorPoint(engine::Vec2::ZERO);
        outline->setPosition(engine::Vec2::ZERO);
        layer->addChild(outline, 0, kOutlineTag);
    }
    outline->setSpriteFrame(frame);
    outline->setColor(tint);
    outline->setVisible(true);
}

void AvatarCharacter::clearFigure() {
    // The slots are copied first because removeComponent erases from components_, which would
    // invalidate the loop's iterator.
    std::vector<int32_t> slots;
    for (const auto& [slot, part] : components_) slots.push_back(slot);
    for (int32_t slot : slots) removeComponent(slot);
    if (premiumSprite_) {
        premiumSprite_->removeFromParent();
        premiumSprite_ = nullptr;
    }
    if (!premiumSheet_.empty()) {
        avatar_character_detail::releaseSheet(premiumSheet_);
        premiumSheet_.clear();
    }
    premiumName_.clear();
}

void AvatarCharacter::setAvatarString(const std::string& avatar) {
    // The old figure goes first: initPremium overwrites premiumSheet_, and the old name would be
    // lost before its hold was released. clearFigure leaves colours_ alone, so they are cleared
    // separately.
    clearFigure();
    colours_.clear();
    const std::string portrait = parsePremiumName(avatar);
    if (!portrait.empty()) {
        // The part layers stay as hidden children; the mouth goes with the figure of parts.
        if (engine::Sprite* mouth = getLayer(kMouthLayer)) mouth->setVisible(false);
        initPremium(portrait);
        return;
    }
    initWithComponents(parseAvatarString(avatar));
}

std::string AvatarCharacter::getAvatarString() const {
    if (premium_) return "premium:" + premiumName_;
    AvatarComponents parts = components_;
    // Colours live outside components_, so they are merged back in as entries with just an id and
    // a slot before writing.
    for (const auto& [slot, colour] : colours_) {
        AvatarComponentInfo entry;
        entry.id = colour.id;
        entry.slot = slot;
        parts[slot] = entry;
    }
    return AvatarString::write(parts);
}

// May return a hidden sprite, since removal keeps the layer; getComponent tells whether the slot
// is filled.
engine::Sprite* AvatarCharacter::getLayer(int32_t slot) const {
    auto found = layers_.find(slot);
    return found == layers_.end() ? nullptr : found->second.get();
}

engine::Sprite* AvatarCharacter::getBackLayer(int32_t slot) const {
    auto found = backLayers_.find(slot);
    return found == backLayers_.end() ? nullptr : found->second.get();
}

// The pointer refers to the entry inside components_, so don't keep it past a removeComponent or
// setAvatarString call.
const AvatarComponentInfo* AvatarCharacter::getComponent(int32_t slot) const {
    auto found = components_.find(slot);
    return found == components_.end() ? nullptr : &found->second;
}
