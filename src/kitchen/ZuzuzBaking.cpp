// The bake looks: each pass through the oven moves the pizza one stage on (raw, cooked, well done, burnt, or
// one freezing step in freeze mode). While it is in the oven the pizza draws only two snapshots, the look
// before and after the stage, and cross-fades them with the burnt or frost overlays.
#include <algorithm>
#include <cmath>

#include "core/ToppingInfo.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "kitchen/Zuzuz.h"

namespace zuzuz_baking_detail {

// Children stack by these values: snapshots lie lowest, frost covers them, the cuts show on top of
// the frost, and the burnt overlay covers the cuts too.
constexpr int kSnapshotZ = 0;
constexpr int kFreezeOverlayZ = 5;
constexpr int kCutZ = 6;
constexpr int kBurntOverlayZ = 9;
// Leaves a small rim around the crust inside the snapshot texture; a crust 310 wide gets a texture
// 325 on each side after truncation.
constexpr float kSnapshotMargin = 1.05f;
// Freeze levels above this keep the last frost look, so level 5 is drawn like level 3.
constexpr int kMaxFreezeLook = 3;

// The tint of the looks of a bake state while baking.
engine::Color3B bakeTint(int state) {
    if (state == 3) return engine::Color3B(220, 220, 220);
    if (state == 4) return engine::Color3B(200, 200, 200);
    if (state > 4) return engine::Color3B(160, 160, 160);
    return engine::Color3B::WHITE;
}

// The grey the pieces take from the first burnt stage.
engine::Color3B burntPieceTint(int state) {
    if (state == 4) return engine::Color3B(180, 180, 180);
    if (state > 4) return engine::Color3B(110, 110, 110);
    // Serves state 3 in practice, because prepareBakeStep asks for this tint only when the state
    // is above 2.
    return engine::Color3B(200, 200, 200);
}

}  // namespace zuzuz_baking_detail

// Builds one look for a layer out of separate sprites: the pieces whose parent is this layer each
// get a sprite of the given frame with the same position, rotation and horizontal flip. The copy
// is already attached to the layer on return, at full opacity, so advanceBake must set it to 0
// before fading it in.
engine::Node* Zuzuz::makeLowEndCopy(engine::Node* layer, const std::string& frame, const engine::Color3B& tint) {
    engine::Node* copy = engine::Node::create();
    // advanceBake fades the whole copy with one setOpacity on this node, which reaches the sprites
    // only through cascading.
    copy->setCascadeOpacityEnabled(true);
    copy->setTag(kNextLookTag);
    for (const auto& [id, list] : pieces)
        for (const auto& piece : list) {
            // The piece lists cover all toppings of the pizza, so pieces sitting in other layers
            // are skipped here.
            if (piece->getParent() != layer) continue;
            engine::Sprite* cooked = engine::Sprite::createWithSpriteFrameName(frame);
            cooked->setRotation(piece->getRotation());
            cooked->setFlippedX(piece->isFlippedX());
            cooked->setPosition(piece->getPosition());
            cooked->setColor(tint);
            copy->addChild(cooked);
        }
    layer->addChild(copy);
    return copy;
}

// Runs one stage in two parts. The first call with t below 1 raises the state and adds the next
// looks; further calls only set their opacity, and the call with t at 1 puts them in place of the
// old ones. prepareBakeStep does this with 0 and then 1, taking a snapshot after each.
void Zuzuz::advanceBake(float t) {
    namespace d = zuzuz_baking_detail;
    // Clamping keeps the opacity cast within 0 to 255 and lets the tests against 1 detect the end
    // of the stage.
    t = std::clamp(t, 0.0f, 1.0f);
    GameManager* manager = GameManager::getInstance();
    // A set nextCrust means that a stage is under way, so repeated calls below 1 do not raise the
    // state again.
    if (t < 1 && !nextCrust) {
        // Freezing leaves bakeState alone, so tint and frames below are chosen from the same bake
        // state as before the pass.
        if (freezeMode) ++freezeLevel;
        else ++bakeState;
        const engine::Color3B tint = d::bakeTint(bakeState);
        nextCrust = engine::Sprite::createWithSpriteFrameName(crustFrameFor(bakeState));
        nextCrust->setRotation(crustRotation_);
        nextCrust->setFlippedX(crustFlipped_);
        nextCrust->setColor(tint);
        nextCrust->setOpacity(0);
        addChild(nextCrust, -1);
        // The state has already been raised here: a normal pass from 0 arrives with 1 and picks
        // the cooked look, while a freezing pass at 0 keeps the uncooked one.
        const char* stateWord = bakeState < 1 ? "Uncooked" : "Cooked";
        for (const auto& [id, layer] : sauceLayers) {
            const std::string code = manager->getToppingById(id).code;
            engine::Node* look = nullptr;
            if (lowEndGpu) {
                look = makeLowEndCopy(layer, code + "_piece_cooked", tint);
            } else {
                engine::Sprite* sprite = lookSprite(std::string("Zuzuz_") + stateWord + "_" + code);
                sprite->setColor(tint);
                sprite->setTag(kNextLookTag);
                layer->addChild(sprite);
                look = sprite;
            }
            look->setOpacity(0);
            nextLooks_[layer] = look;
        }
        if (cheeseLayer) {
            if (lowEndGpu) {
                nextCheese = makeLowEndCopy(cheeseLayer, bakeState < 1 ? "Cheese_Piece" : "Cheese_Piece_Cooked", tint);
            } else {
                engine::Sprite* sprite = lookSprite(bakeState < 1 ? "Zuzuz_Uncooked_Cheese" : "Zuzuz_Cooked_Cheese");
                sprite->setColor(tint);
                cheeseLayer->addChild(sprite);
                nextCheese = sprite;
            }
            nextCheese->setOpacity(0);
            // Registering the cheese here as well lets the fade and the swap below treat it just
            // like a sauce.
            nextLooks_[cheeseLayer] = nextCheese;
        }
    }
    // A call with t at 1 that no earlier call prepared has nothing to fade or swap, so it ends
    // here with the state unchanged.
    if (!nextCrust) return;
    const auto alpha = static_cast<uint8_t>(t * 255);
    nextCrust->setOpacity(alpha);
    for (const auto& [layer, look] : nextLooks_) look->setOpacity(alpha);
    if (t < 1) return;

    // The next crust is already a child, so after the old one is removed only the pointers have to
    // move.
    if (crust) crust->removeFromParent();
    crust = nextCrust;
    // Clearing this is what allows the next call below 1 to start another stage.
    nextCrust = nullptr;
    nextCheese = nullptr;
    // The new looks replace the old ones; the brush dabs (the stencils) stay.
    for (const auto& [layer, look] : nextLooks_) {
        // A layer may have no look recorded yet, in which case there is nothing to remove before
        // the new one takes its place.
        const auto current = currentLooks_.find(layer);
        if (current != currentLooks_.end() && current->second) current->second->removeFromParent();
        look->setTag(kRawLookTag);
        currentLooks_[layer] = look;
    }
    nextLooks_.clear();
}

// Draws the pizza as it looks now into a square texture by moving it to the texture's centre at
// scale 1 for one visit, then restores its place. Returns null if the texture cannot be created,
// and an undrawn texture if there is no renderer.
engine::RenderTexture* Zuzuz::makeSnapshot() {
    namespace d = zuzuz_baking_detail;
    const engine::Size size = crust ? crust->getContentSize() : engine::Size(2 * radius, 2 * radius);
    // The longer side decides, so a crust that is not square still fits, and the floor of 1
    // prevents a texture of size zero.
    const int side = std::max(1, static_cast<int>(std::max(size.width, size.height) * d::kSnapshotMargin));
    engine::RenderTexture* snapshot =
        engine::RenderTexture::create(side, side, engine::RenderTexture::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
    if (!snapshot) return nullptr;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return snapshot;
    // The visit uses the pizza's own position and scale, so both are saved; the two scale axes are
    // kept apart because they may differ.
    const engine::Vec2 position = getPosition();
    const float scaleX = getScaleX(), scaleY = getScaleY();
    setPosition(engine::Vec2(side * 0.5f, side * 0.5f));
    setScale(1);
    snapshot->beginWithClear(0, 0, 0, 0);
    visit(renderer, engine::AffineTransform::IDENTITY, 0);
    snapshot->end();
    setPosition(position);
    setScale(scaleX, scaleY);
    return snapshot;
}

// Shows either the real children or the snapshots. The loop also touches snapshots that are
// already children, so they must be set to the opposite afterwards.
void Zuzuz::setChildrenVisible(bool visible) {
    for (engine::Node* child : getChildren()) child->setVisible(visible);
    if (snapshotCurrent) snapshotCurrent->setVisible(!visible);
    if (snapshotNext) snapshotNext->setVisible(!visible);
}

// Advances the pizza by one stage at once and leaves it showing the look before it;
// setBakeProgress then fades to the look after it. With flatten, the layers and pieces are dropped
// for good and the two snapshots stand in for them.
void Zuzuz::prepareBakeStep(bool flatten) {
    namespace d = zuzuz_baking_detail;
    if (!crust) return;  // flattened before: only its snapshots are left, nothing to bake
    // Old snapshots must be gone before drawing, or they would end up inside the new ones.
    for (engine::RefPtr<engine::RenderTexture>* snapshot : {&snapshotCurrent, &snapshotNext}) {
        if (*snapshot) (*snapshot)->removeFromParent();
        *snapshot = nullptr;
    }
    setChildrenVisible(true);
    // The cuts are detached so that neither snapshot contains them. The cuts list still holds
    // them, and they are added back above the snapshots further down.
    for (const auto& cut : cuts) cut->removeFromParent();
    if (cutLine) cutLine->setVisible(false);
    removeGuide(true);
    for (engine::Sprite** overlay : {&burntOverlay, &nextBurntOverlay, &freezeOverlay, &nextFreezeOverlay}) {
        if (*overlay) (*overlay)->removeFromParent();
        *overlay = nullptr;
    }
    // This raises the state but leaves the next looks at opacity 0, so the snapshot that follows
    // still shows the old look.
    advanceBake(0);
    snapshotCurrent = makeSnapshot();
    // The state is already the new one, and the first snapshot is already taken, so the greyed
    // pieces show up only in the second.
    if (bakeState > 2)
        for (const auto& [id, list] : pieces)
            for (const auto& piece : list) piece->setColor(d::burntPieceTint(bakeState));
    advanceBake(1);
    snapshotNext = makeSnapshot();
    if (snapshotNext) snapshotNext->getSprite()->setOpacity(0);

    // Neither snapshot is a child yet, so removing all children does not touch them. The lists and
    // pointers to the removed nodes are emptied with them, and the null crust makes later calls of
    // this method return early.
    if (flatten) {
        removeAllChildren();
        pieces.clear();
        sauceLayers.clear();
        currentLooks_.clear();
        crust = nullptr;
        cheeseLayer = nullptr;
        cutLine = nullptr;
        guide = nullptr;
    }
    // Both snapshots share one z, so the order of adding puts the next look over the current one.
    if (snapshotCurrent) addChild(snapshotCurrent.get(), d::kSnapshotZ);
    if (snapshotNext) addChild(snapshotNext.get(), d::kSnapshotZ);
    // Must come before the cuts and overlays are added, because it hides every child except the
    // snapshots.
    setChildrenVisible(false);
    for (const auto& cut : cuts) {
        addChild(cut.get(), d::kCutZ);
        cut->setVisible(true);
    }

    // Overlays take the crust's rotation and flip so that they line up with the crust drawn in the
    // snapshots.
    const auto overlay = [this](const char* frame, int z, bool next) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        sprite->setRotation(crustRotation_);
        sprite->setFlippedX(crustFlipped_);
        if (next) sprite->setOpacity(0);
        addChild(sprite, z);
        return sprite;
    };
    // The state here is the one being reached. At 3 only the first burnt overlay fades in, at 4
    // the first gives way to the second, at 5 the second to the third, and above that the third
    // fades into itself.
    if (bakeState >= 3) {
        const char* current = bakeState == 4   ? "Zuzuz_Burnt_Overlay"
                              : bakeState == 5 ? "Zuzuz_Burnt2_Overlay"
                              : bakeState > 5  ? "Zuzuz_Burnt3_Overlay"
                                               : nullptr;
        const char* next = bakeState == 3   ? "Zuzuz_Burnt_Overlay"
                           : bakeState == 4 ? "Zuzuz_Burnt2_Overlay"
                                            : "Zuzuz_Burnt3_Overlay";
        if (current) burntOverlay = overlay(current, d::kBurntOverlayZ, false);
        nextBurntOverlay = overlay(next, d::kBurntOverlayZ, true);
    }
    // Level 1 has no earlier frost to fade out, level 2 goes from the first look to the second,
    // and level 3 or more from the second to the third.
    if (freezeMode && freezeLevel > 0) {
        const int k = std::min(freezeLevel, d::kMaxFreezeLook);
        if (k > 1) freezeOverlay = overlay(k == 2 ? "Zuzuz_Freeze1" : "Zuzuz_Freeze2", d::kFreezeOverlayZ, false);
        nextFreezeOverlay = overlay(k == 1   ? "Zuzuz_Freeze1"
                                    : k == 2 ? "Zuzuz_Freeze2"
                                             : "Zuzuz_Freeze3",
                                    d::kFreezeOverlayZ, true);
    }
}

// Moves the cross-fade set up by prepareBakeStep without changing any state, so it may be called
// with any t in any order. At 0.25 the incoming looks get opacity 63 and the outgoing overlays
// 191.
void Zuzuz::setBakeProgress(float t) {
    if (!snapshotCurrent || !snapshotNext) return;
    t = std::clamp(t, 0.0f, 1.0f);
    const auto in = static_cast<uint8_t>(t * 255);
    const auto out = static_cast<uint8_t>((1 - t) * 255);
    // The current snapshot keeps its full opacity underneath; fading it out as well would let the
    // background show through halfway.
    snapshotNext->getSprite()->setOpacity(in);
    if (burntOverlay) burntOverlay->setOpacity(out);
    if (nextBurntOverlay) nextBurntOverlay->setOpacity(in);
    if (freezeOverlay) freezeOverlay->setOpacity(out);
    if (nextFreezeOverlay) nextFreezeOverlay->setOpacity(in);
}

// Puts the look of the present bakeState straight onto the real layers, with no snapshots or
// fading. A flattened pizza has no crust and is left as it is.
void Zuzuz::applyBakedLook() {
    if (!crust) return;
    // Crust frames are asked for only from 0 to 3: a negative state uses 0, and state 5 uses 3 and
    // gets the rest of its look from tint and overlay.
    crust->setSpriteFrame(crustFrameFor(bakeState <= 0 ? 0 : std::min(bakeState, 3)));
    const engine::Color3B tint = bakeState == 3   ? engine::Color3B(220, 220, 220)
                                 : bakeState == 4 ? engine::Color3B(200, 200, 200)
                                 : bakeState > 4  ? engine::Color3B(0, 0, 0)
                                                  : engine::Color3B::WHITE;
    for (const auto& [layer, look] : currentLooks_) look->setColor(tint);
    if (lowEndGpu)
        for (const auto& [id, list] : pieces)
            for (const auto& piece : list) piece->setColor(tint);
    // Outside low-end mode the dabs of sauce and cheese are left untinted, since their colour
    // comes from the looks tinted above.
    for (const auto& [id, list] : pieces)
        if (id != ToppingInfo::kCheese && !isSauce(id))
            for (const auto& piece : list) piece->setColor(tint);
    // This matches the overlay a bake step ends on: the first at state 3, the second at 4, the
    // third from 5 up.
    if (bakeState >= 3) {
        if (burntOverlay) burntOverlay->removeFromParent();
        burntOverlay = engine::Sprite::createWithSpriteFrameName(bakeState == 3   ? "Zuzuz_Burnt_Overlay"
                                                                 : bakeState == 4 ? "Zuzuz_Burnt2_Overlay"
                                                                                  : "Zuzuz_Burnt3_Overlay");
        burntOverlay->setRotation(crustRotation_);
        burntOverlay->setFlippedX(crustFlipped_);
        addChild(burntOverlay, zuzuz_baking_detail::kBurntOverlayZ);
    }
}

// The stored values are reset even without a crust, because later crusts and overlays copy them.
void Zuzuz::resetCrustRotation() {
    crustRotation_ = 0;
    crustFlipped_ = false;
    if (!crust) return;
    crust->setRotation(0);
    crust->setFlippedX(false);
}
