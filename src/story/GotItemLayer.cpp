#include "story/GotItemLayer.h"

#include <cstdio>
#include <utility>

#include "core/CSVManager.h"
#include "engine/base/Color.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"

namespace gotitemlayer_detail {

constexpr const char* kFont = "ChalkboardSE-Regular.ttf";
constexpr float kNameFontSize = 34.0f;
constexpr float kTextFontSize = 24.0f;
// Half-transparent black: the scene beneath stays readable as where the player was.
constexpr uint8_t kDimAlpha = 192;
constexpr int kLayerZ = 2;
constexpr const char* kStoneSlabGroup = "stone_slab";

}  // namespace gotitemlayer_detail

GotItemLayer* GotItemLayer::create(CloseCallback onClose) {
    return engine::createAndInit<GotItemLayer>(std::move(onClose));
}

bool GotItemLayer::init(CloseCallback onClose) {
    if (!BaseScene::init()) return false;
    setName("gotItem");
    onClose_ = std::move(onClose);
    const engine::Size size = getContentSize();
    addChild(
        engine::LayerColor::create(engine::Color4B(0, 0, 0, gotitemlayer_detail::kDimAlpha), size.width, size.height),
        0);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { close(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    return true;
}

void GotItemLayer::showContent(const std::string& iconFrame, const std::string& name, const std::string& description) {
    namespace d = gotitemlayer_detail;
    const engine::Size size = getContentSize();
    const float gap = 0.05f * size.height;
    float iconWidth = 0.0f;
    float iconHeight = 0.3f * size.height;
    if (!iconFrame.empty()) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame)) {
            icon->setName("gotItemIcon");
            iconWidth = icon->getContentSize().width;
            iconHeight = icon->getContentSize().height;
            icon->setPosition(size.width / 2 - 0.8f * iconWidth - gap / 2, size.height / 2);
            addChild(icon, 1);
        }
    }
    // The texts stand right of the icon, or in the middle when there is none.
    const float textWidth = iconWidth > 0 ? 1.6f * iconWidth : 0.6f * size.width;
    const float textX = iconWidth > 0 ? size.width / 2 + iconWidth / 2 + gap / 2 : size.width / 2;
    const engine::TextHAlignment align = iconWidth > 0 ? engine::TextHAlignment::LEFT : engine::TextHAlignment::CENTER;
    if (!name.empty()) {
        engine::Label* label =
            engine::Label::createWithTTF(name, d::kFont, d::kNameFontSize, engine::Size(textWidth, 0.2f * iconHeight),
                                         align, engine::TextVAlignment::CENTER);
        label->setName("gotItemName");
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->setPosition(textX, size.height / 2 + 0.4f * iconHeight);
        addChild(label, 1);
    }
    if (!description.empty()) {
        engine::Label* label = engine::Label::createWithTTF(description, d::kFont, d::kTextFontSize,
                                                            engine::Size(textWidth, 0.8f * iconHeight), align,
                                                            engine::TextVAlignment::CENTER);
        label->setName("gotItemDescription");
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->setPosition(textX, size.height / 2 - 0.1f * iconHeight);
        addChild(label, 1);
    }
}

void GotItemLayer::close() {
    if (closed_) return;
    closed_ = true;
    if (touchListener_) touchListener_->setEnabled(false);
    // Held until the callback has run: removing the layer may release it.
    engine::RefPtr<GotItemLayer> keep(this);
    if (ownsScene_) engine::Director::getInstance()->popScene();
    else removeFromParent();
    if (onClose_) onClose_();
}

engine::Scene* GotItemLayer::wrapInScene(GotItemLayer* layer, engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    if (!layer) return scene;
    layer->ownsScene_ = true;
    scene->addChild(layer, gotitemlayer_detail::kLayerZ);
    if (background) {
        const engine::Size size = scene->getContentSize();
        background->setPosition(size.width / 2, size.height / 2);
        scene->addChild(background, 0);
    }
    return scene;
}

engine::Scene* GotItemLayer::createItemScene(engine::Node* background, const std::string& iconFrame,
                                             const std::string& name, const std::string& description,
                                             CloseCallback onClose) {
    GotItemLayer* layer = create(std::move(onClose));
    if (layer) layer->showContent(iconFrame, name, description);
    return wrapInScene(layer, background);
}

engine::Scene* GotItemLayer::createNoteScene(engine::Node* background, const std::string& /*name*/,
                                             const std::string& note, CloseCallback onClose) {
    GotItemLayer* layer = create(std::move(onClose));
    if (layer) layer->showContent(std::string(), std::string(), note);
    return wrapInScene(layer, background);
}

engine::Scene* GotItemLayer::createStonePieceScene(engine::Node* background, int piece, CloseCallback onClose) {
    const CSVManager* tables = CSVManager::getInstance();
    const Ch5EvidenceGroup slab = tables->getCh5EvidenceGroup(gotitemlayer_detail::kStoneSlabGroup);
    const auto first = slab.evidence.find(0);
    char icon[64];
    std::snprintf(icon, sizeof icon, "CollectionIconSprites/Stone/piece_%d", piece);
    GotItemLayer* layer = create(std::move(onClose));
    if (layer)
        layer->showContent(icon, first == slab.evidence.end() ? std::string() : first->second.text1,
                           tables->getMiscLine("puzzle_stone_description"));
    return wrapInScene(layer, background);
}
