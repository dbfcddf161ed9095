/*
 * Builds the picture as a stack of child sprites and runs each reading as separate action runs on
 * the glow, the owl and the card. The touch listener hands a hit to reveal(), which starts those
 * runs and returns at once. No flag marks a reading: isRevealing() asks the three sprites whether
 * actions still run, so a reading ends by itself when the last one finishes. The spiral and the
 * fire loop apart from this and never count as a reading.
 */
#include "decor/OwlSeerCrystal.h"

#include <cstdio>

#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"

namespace {
constexpr const char* kFolder = "sprites/OwlSeerCrystal/";
constexpr float kFrameTime = 0.2f;

// A missing frame gives an empty sprite, so callers can use the result without a null check. The
// corner anchor lines the layers up at the parent's origin.
engine::Sprite* layer(const std::string& frame) {
    engine::SpriteFrame* found = decor_item::frameNamed(kFolder + frame);
    engine::Sprite* sprite = found ? engine::Sprite::createWithSpriteFrame(found) : engine::Sprite::create();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    return sprite;
}

// The frames forever; a list with nothing in it leaves the sprite still.
void loop(engine::Sprite* sprite, const std::string& base, int last) {
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numberedRange(kFolder + base, 1, last, true), kFrameTime))
        sprite->runAction(engine::RepeatForever::create(frames));
}
}  // namespace

OwlSeerCrystal* OwlSeerCrystal::create() {
    return engine::autoreleaseIfInit(new OwlSeerCrystal(), [](OwlSeerCrystal* item) { return item->initCrystal(); });
}

bool OwlSeerCrystal::initCrystal() {
    // Only the base picture is required; without it creation fails.
    if (!decor_item::frameNamed(std::string(kFolder) + "base") || !engine::Sprite::init()) return false;
    decor_item::cascade(this);
    spiral_ = layer("spiral_01");
    addChild(spiral_);
    loop(spiral_, "spiral_", 3);
    engine::Sprite* base = layer("base");
    addChild(base);
    setContentSize(base->getContentSize());
    glow_ = layer("glow_01");
    glow_->setVisible(false);
    addChild(glow_);
    tarot_ = layer("tarotsign/tarot_00");
    tarot_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size glow = glow_->getContentSize();
    // The card's centre is placed as a share of the glow's size, about 0.93 of its width and 0.29
    // of its height.
    tarot_->setPosition(engine::Vec2(glow.width * 4643 / 5000, glow.height * 1191 / 4089));
    tarot_->setOpacity(0);
    addChild(tarot_);
    owl_ = layer("owl_01");
    addChild(owl_);
    fire_ = layer("fire_01");
    addChild(fire_);
    loop(fire_, "fire_", 3);
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        if (!decor_item::touchOnFrame(this, std::string(kFolder) + "base", touch)) return false;
        reveal();
        return true;
    });
    return true;
}

// The spiral and fire are left out because their loops never end and would block every tap.
bool OwlSeerCrystal::isRevealing() const {
    return glow_->getNumberOfRunningActions() > 0 || owl_->getNumberOfRunningActions() > 0 ||
           tarot_->getNumberOfRunningActions() > 0;
}

bool OwlSeerCrystal::reveal() {
    if (isRevealing()) return false;
    const std::vector<engine::SpriteFrame*> glowFrames =
        decor_item::numberedRange(std::string(kFolder) + "glow_", 1, 9, true);
    // The glow run is Show, a pause, two passes of the frames with a pause after each, then Hide.
    std::vector<engine::FiniteTimeAction*> glow{engine::Show::create(), engine::DelayTime::create(kFrameTime)};
    for (int pass = 0; pass < 2; ++pass) {
        if (engine::ActionInterval* frames = decor_item::playFrames(glowFrames, kFrameTime)) glow.push_back(frames);
        glow.push_back(engine::DelayTime::create(kFrameTime));
    }
    glow.push_back(engine::Hide::create());
    glow_->runAction(engine::Sequence::create(glow));

    // The reversed frames close the eyes again after three seconds open.
    if (engine::ActionInterval* eyes =
            decor_item::playFrames(decor_item::numberedRange(std::string(kFolder) + "owl_", 1, 4, true), kFrameTime))
        owl_->runAction(engine::Sequence::create(eyes, engine::DelayTime::create(3.0f), eyes->reverse()));

    // The draw picks the picture by a two-digit number, so 7 gives "tarotsign/tarot_07".
    card_ = randomInt(kCards);
    char name[48];
    std::snprintf(name, sizeof name, "tarotsign/tarot_%02d", card_);
    if (engine::SpriteFrame* card = decor_item::frameNamed(kFolder + std::string(name))) tarot_->setSpriteFrame(card);
    // Flipping on both axes equals a half turn, which shows the card upside down in about half of
    // the readings.
    const bool upsideDown = randomInt(2) == 0;
    tarot_->setFlippedX(upsideDown);
    tarot_->setFlippedY(upsideDown);
    // Fade in, hold and fade out take 1 + 3 + 1 = 5 seconds, and taps stay ignored for at least
    // that long.
    tarot_->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(3.0f),
                                               engine::FadeOut::create(1.0f)));
    return true;
}
