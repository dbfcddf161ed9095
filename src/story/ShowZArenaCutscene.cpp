/*
 * Shows a room picture, brings a character into it and pans the view up and back, each stage
 * starting from a callback in the previous stage's action sequence. The picture is built under an
 * opaque cover, and the character and the pan both depend on it: she is its child, so she moves
 * along with it. The normal path and the failure path both finish through the shared ending.
 */
#include "story/ShowZArenaCutscene.h"
#include "story/StorySprites.h"

#include <utility>

#include "characters/Character.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

ShowZArenaCutscene* ShowZArenaCutscene::create(std::function<void()> done) {
    return engine::autoreleaseIfInit(new ShowZArenaCutscene(),
                                     [&](ShowZArenaCutscene* cutscene) { return cutscene->init(std::move(done)); });
}

bool ShowZArenaCutscene::init(std::function<void()> done) {
    // The room's sheet is loaded when the picture is built, under the cover.
    if (!initCutscene(std::move(done), {"", engine::Color4B(0, 0, 0, 0), 3, false, false})) return false;
    setName("showZArenaCutscene");
    // buildPicture runs at 0.5 s behind the opaque cover, and entrance at 1 s, when the cover has
    // cleared.
    cover_->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::CallFunc::create([this] { buildPicture(); }),
        engine::FadeOut::create(0.5f), engine::CallFunc::create([this] { entrance(); }), nullptr));
    return true;
}

void ShowZArenaCutscene::buildPicture() {
    holdSheet("ArtifactsRoomSprites");
    background_ = widePicture("scene_artifacts_room_background.ccz");
    background_->setName("roomPicture");
    addChild(background_, 0);
    const engine::Size size = background_->getContentSize();
    engine::Sprite* dough = story_sprites::frameSprite("ArtifactsRoomSprites/dough_frozen");
    dough->setPosition(0.499f * size.width, 0.411f * size.height);
    // Shares z 0 with the foreground and is added first, so the foreground is drawn over it.
    // Octavia comes above both at z 1, and the cover piece above her at z 2.
    background_->addChild(dough, 0);
    if (engine::Sprite* foreground = engine::Sprite::create("scene_artifacts_room_foreground.ccz")) {
        foreground->setPosition(size.width / 2, size.height / 2);
        background_->addChild(foreground, 0);
    }
    engine::Sprite* cover = story_sprites::frameSprite("ArtifactsRoomSprites/piece1_cover1");
    cover->setPosition(0.7547f * size.width, 0.8068f * size.height);
    background_->addChild(cover, 2);
}

void ShowZArenaCutscene::entrance() {
    octavia_ = Character::create("Octavia_Full", 7, 1.15f);
    // Without the character there is nothing to play, so the ending starts at once instead of
    // leaving the cutscene standing.
    if (!octavia_ || !background_) {
        runCommonEnding({background_});
        return;
    }
    const engine::Size size = background_->getContentSize();
    octavia_->setName("octavia");
    octavia_->setPosition(0.432f * size.width, 0.122f * size.height);
    // She starts transparent and appears only at the FadeIn below, after her enter animation has
    // had 0.9375 s. The hand goes up 2.5 s after entrance: 1 + 0.9375 + 0.375 + 0.1875.
    octavia_->setOpacity(0);
    background_->addChild(octavia_, 1);
    Character* octavia = octavia_;
    octavia_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([octavia] { octavia->playEnterAnimation(nullptr, 0.0f, 0.75f); }),
        engine::DelayTime::create(0.75f + 0.1875f), engine::FadeIn::create(0.375f), engine::DelayTime::create(0.1875f),
        engine::CallFunc::create([this] { handUp(); }), nullptr));
}

void ShowZArenaCutscene::handUp() {
    octavia_->setBodyFrame("Octavia_Full_handup", true);
    if (engine::Sprite* extra = engine::Sprite::createWithSpriteFrameName("Octavia_Full_handup_extra")) {
        // The left-middle anchor sets this piece flush against the right edge of her body, at half
        // its height.
        extra->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size size = octavia_->getContentSize();
        extra->setPosition(size.width, size.height / 2);
        octavia_->addChild(extra, 1);
    }
    const float scaled = background_->getContentSize().height * background_->getScaleY();
    // Half the difference between the view's height and the scaled picture's. For a view of 1000
    // and a picture of 1400 it is -200: the picture slides down by 200, which brings its upper
    // part into view. Equal heights give 0 and no pan.
    const float dy = getContentSize().height / 2 - scaled / 2;
    // The second move undoes the first exactly, and the ending follows after 3.5 s.
    background_->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, dy))),
        engine::DelayTime::create(0.5f),
        engine::EaseQuadraticActionOut::create(engine::MoveBy::create(1.0f, engine::Vec2(0, -dy))),
        engine::CallFunc::create([this] { runCommonEnding({background_}); }), nullptr));
}
