/*
 * Builds a dimmed layer that shows one collected thing and closes on a touch. The static scene
 * functions create the layer, fill it through showContent or showNote, and hand it to wrapInScene,
 * which marks it as owning its scene and puts the background beneath. That mark decides in close()
 * whether the scene is popped or the layer merely removed. init loads the icon sheet before
 * content is added, because showContent looks its picture up by frame name, and the destructor
 * gives the sheet back.
 */
#include "story/GotItemLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Color.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "ui/AdvLabel.h"

namespace gotitemlayer_detail {

constexpr const char* kSheet = "CollectionIconSprites";
constexpr const char* kNoteFrame = "CiceroShopSprites/ciceros_note_full";
// Half-transparent black: the scene beneath stays readable as where the player was.
constexpr uint8_t kDimAlpha = 192;
constexpr int kLayerZ = 2;
constexpr const char* kStoneSlabGroup = "stone_slab";
// The texts are a little smaller than the font's own size; the note's writing a little larger than that.
constexpr float kTextScale = 0.7f;
constexpr float kNoteTextScale = 0.85f;
const engine::Color3B kNoteInk(79, 23, 29);
// The note takes at most this share of the screen's height.
constexpr float kNoteHeight = 0.7f;

std::string font() { return getBitmapFontName(getGameLanguageCode(false), false); }

}  // namespace gotitemlayer_detail

GotItemLayer* GotItemLayer::create(CloseCallback onClose) {
    return engine::createAndInit<GotItemLayer>(std::move(onClose));
}

// The flag pairs the unload with the load in init: if BaseScene::init failed, nothing was loaded
// and nothing is given back. getExistingInstance is checked for null, so destruction does not
// depend on the holder still being there.
GotItemLayer::~GotItemLayer() {
    if (!sheetLoaded_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(gotitemlayer_detail::kSheet);
}

bool GotItemLayer::init(CloseCallback onClose) {
    if (!BaseScene::init()) return false;
    setName("gotItem");
    SheetHolds::getInstance()->load(gotitemlayer_detail::kSheet);
    sheetLoaded_ = true;
    onClose_ = std::move(onClose);
    const engine::Size size = getContentSize();
    addChild(
        engine::LayerColor::create(engine::Color4B(0, 0, 0, gotitemlayer_detail::kDimAlpha), size.width, size.height),
        0);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // Returning true claims the touch, which is what makes onTouchEnded arrive; with swallowing
    // on, listeners beneath this layer do not get the touch. Closing waits for the release,
    // wherever on the screen it happens.
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { close(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    return true;
}

engine::Node* GotItemLayer::addText(const std::string& text, const std::string& name, const engine::Size& box,
                                    const engine::Vec2& position, bool leftAligned) {
    AdvLabel* label = AdvLabel::create(gotitemlayer_detail::font(), text);
    if (!label) return nullptr;
    // The size is relative to the font's own, so a font of size 40 gives 28. SHRINK may reduce it
    // further when the text does not fit the box.
    label->setFontSize(gotitemlayer_detail::kTextScale * label->getFontSize());
    label->setColor(engine::Color3B::WHITE);
    label->setDimensions(box.width, box.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(leftAligned ? engine::TextHAlignment::LEFT : engine::TextHAlignment::CENTER,
                        engine::TextVAlignment::CENTER);
    label->setPosition(position);
    label->setName(name);
    addChild(label, 1);
    return label;
}

void GotItemLayer::addTitleAndFooter() {
    const engine::Size size = getContentSize();
    const CSVManager* lines = CSVManager::getInstance();
    // Both lines use a box 90% of the screen wide and 12% high. On a screen 1000 high the title
    // covers 840 to 960 and the footer 40 to 160.
    const engine::Size band(0.9f * size.width, 0.12f * size.height);
    addText(lines->getMiscLine("you_have_collected"), "gotItemTitle", band,
            engine::Vec2(size.width / 2, 0.9f * size.height), false);
    addText(lines->getMiscLine("touch_to_close"), "gotItemFooter", band,
            engine::Vec2(size.width / 2, 0.1f * size.height), false);
}

void GotItemLayer::showContent(const std::string& iconFrame, const std::string& name, const std::string& description) {
    const engine::Size size = getContentSize();
    addTitleAndFooter();
    const float gap = 0.05f * size.height;
    // Without a picture the texts keep the place a third of the screen high picture would leave them.
    float w = 0.3f * size.height;
    float h = 0.3f * size.height;
    engine::Sprite* icon = iconFrame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(iconFrame);
    if (icon) {
        w = icon->getContentSize().width;
        h = icon->getContentSize().height;
        icon->setName("gotItemIcon");
        // Picture and text box together are centred on the screen, with the gap between them. With
        // w = 100 and a gap of 40, the picture's centre is 100 left of the middle, covering -150
        // to -50; the text's centre is 70 to the right and its box is 160 wide, covering -10 to
        // 150. Changing one offset alone breaks this balance.
        icon->setPosition(size.width / 2 - 0.8f * w - gap / 2, size.height / 2);
        addChild(icon, 1);
    }
    const float textX = size.width / 2 + w / 2 + gap / 2;
    // The two boxes divide the picture's height without overlapping: the name takes the top fifth
    // (0.3h to 0.5h above the middle), the description the rest (-0.5h to 0.3h). An empty text
    // gets no label, and the other keeps its place.
    if (!name.empty())
        addText(name, "gotItemName", engine::Size(1.6f * w, 0.2f * h), engine::Vec2(textX, size.height / 2 + 0.4f * h),
                true);
    if (!description.empty())
        addText(description, "gotItemDescription", engine::Size(1.6f * w, 0.8f * h),
                engine::Vec2(textX, size.height / 2 - 0.1f * h), true);
}

void GotItemLayer::showNote(const std::string& note) {
    namespace d = gotitemlayer_detail;
    const engine::Size size = getContentSize();
    addTitleAndFooter();
    engine::Sprite* paper = engine::Sprite::createWithSpriteFrameName(d::kNoteFrame);
    // Without the paper the screen keeps its title and footer, and a touch still closes it.
    if (!paper) return;
    paper->setName("gotItemNote");
    paper->setPosition(size.width / 2, size.height / 2);
    const float height = paper->getContentSize().height;
    // The paper is scaled down to fit but never enlarged. On a screen 1000 high the limit is 700,
    // so paper 1400 high gets scale 0.5 and paper 500 high keeps scale 1. The check avoids
    // dividing by zero.
    if (height > 0) paper->setScale(std::min(1.0f, d::kNoteHeight * size.height / height));
    addChild(paper, 1);
    AdvLabel* text = AdvLabel::create(d::font(), note);
    if (!text) return;
    // The label is a child of the paper, so its box and position use the paper's unscaled size;
    // the paper's scale then applies to both together. Using the screen's size here would shift
    // the writing off the sheet.
    const engine::Size sheet = paper->getContentSize();
    text->setFontSize(d::kNoteTextScale * text->getFontSize());
    text->setColor(d::kNoteInk);
    text->setDimensions(0.8f * sheet.width, 0.8f * sheet.height);
    text->setOverflow(engine::Label::Overflow::SHRINK);
    text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text->setPosition(sheet.width / 2, sheet.height / 2);
    text->setName("gotItemDescription");
    paper->addChild(text);
}

void GotItemLayer::close() {
    if (closed_) return;
    // Set before anything else runs, so that a close() reached again from the callback returns at
    // once.
    closed_ = true;
    if (touchListener_) touchListener_->setEnabled(false);
    // Held until the callback has run: removing the layer may release it.
    engine::RefPtr<GotItemLayer> keep(this);
    // The layer leaves before the callback runs, so a scene the callback pushes is not the one
    // popped here.
    if (ownsScene_) engine::Director::getInstance()->popScene();
    else removeFromParent();
    if (onClose_) onClose_();
}

engine::Scene* GotItemLayer::wrapInScene(GotItemLayer* layer, engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    if (!layer) return scene;
    // A layer in a scene made here must pop that scene when closed; removing just the layer would
    // leave the background on screen as a scene of its own.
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
    if (layer) layer->showNote(note);
    return wrapInScene(layer, background);
}

engine::Scene* GotItemLayer::createStonePieceScene(engine::Node* background, int piece, CloseCallback onClose) {
    const CSVManager* tables = CSVManager::getInstance();
    // The group is held by value, so the iterator into its evidence stays valid until the name has
    // been read. Entry 0 supplies the slab's name; if it is absent, the name is empty and
    // showContent leaves that label out.
    const Ch5EvidenceGroup slab = tables->getCh5EvidenceGroup(gotitemlayer_detail::kStoneSlabGroup);
    const auto first = slab.evidence.find(0);
    char icon[64];
    // Piece 3 gives "CollectionIconSprites/Stone/piece_3". The fixed part is 34 characters, so the
    // buffer has room for any int.
    std::snprintf(icon, sizeof icon, "CollectionIconSprites/Stone/piece_%d", piece);
    GotItemLayer* layer = create(std::move(onClose));
    if (layer)
        layer->showContent(icon, first == slab.evidence.end() ? std::string() : first->second.text1,
                           tables->getMiscLine("puzzle_stone_description"));
    return wrapInScene(layer, background);
}
