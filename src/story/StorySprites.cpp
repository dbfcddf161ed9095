/*
 * Looks frames up by name; an unknown name gives an empty sprite or leaves the present picture.
 */
#include "story/StorySprites.h"

#include "engine/actions/InstantActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace story_sprites {

engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : engine::Sprite::create();
}

void showFrame(engine::Sprite* sprite, const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite->setSpriteFrame(frame);
}

engine::CallFunc* frameStep(engine::Sprite* sprite, const std::string& name) {
    // The frame is looked up when the step runs, not now; the sprite is held as a raw pointer and
    // must still exist then.
    return engine::CallFunc::create([sprite, name] { showFrame(sprite, name); });
}

}  // namespace story_sprites
