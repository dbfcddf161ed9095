#pragma once
// The chapter popups that cover a whole screen each live in a scene of their own: the scene shows the picture
// of the screen below (centred) and the popup over it, and closing the popup pops the scene.
#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "ui/PopupView.h"

namespace story_popup_scene {

// The untrimmed size of a sprite frame, which the popups take their window sizes from; none for a frame that
// cannot be had.
inline engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

// The scene for the caller to push; nullptr (the popup is dropped) when either cannot be made.
inline engine::Scene* wrap(PopupView* popup, engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene || !popup) return nullptr;
    if (background) {
        const engine::Size size = scene->getContentSize();
        background->setPosition(size.width / 2, size.height / 2);
        scene->addChild(background);
    }
    popup->shownAsScene = true;
    scene->addChild(popup);
    return scene;
}

}  // namespace story_popup_scene
