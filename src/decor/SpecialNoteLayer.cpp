/*
 * Shows a handwritten note as unfolded paper in place of the usual popup window, and closes it on
 * a tap outside the paper. initWithNote loads the note's own sheet, builds paper, text and
 * texture, and registers the touch listener. Taps count only after a short delay has set armed_,
 * and onTouch then runs the callback and closes the popup. The sheet stays held for as long as the
 * note lives, and the destructor gives it back.
 */
#include "decor/SpecialNoteLayer.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/art/SheetHolds.h"
#include "ui/CustomizedPopupLayer.h"

namespace special_note_detail {
// The handwriting leans a little.
constexpr float kTextTilt = -5.0f;
}  // namespace special_note_detail

// Null means that the scene or the note could not be made, for instance because the folder has no
// paper picture.
engine::Scene* SpecialNoteLayer::createScene(engine::Node* background, const std::string& spriteFolder,
                                             const std::string& text, const std::function<void()>& onClosed) {
    engine::Scene* scene = engine::Scene::create();
    SpecialNoteLayer* popup = create(background, spriteFolder, text, onClosed);
    if (!scene || !popup) return nullptr;
    popup->shownAsScene = true;
    scene->addChild(popup);
    return scene;
}

SpecialNoteLayer* SpecialNoteLayer::create(engine::Node* background, const std::string& spriteFolder,
                                           const std::string& text, const std::function<void()>& onClosed) {
    return engine::autoreleaseIfInit(new SpecialNoteLayer(), [&](SpecialNoteLayer* popup) {
        return popup->initWithNote(background, spriteFolder, text, onClosed);
    });
}

// sheet_ is filled only after a load, so a note that failed earlier releases nothing. Asking for
// the existing instance avoids creating a new holder just to unload from it.
SpecialNoteLayer::~SpecialNoteLayer() {
    if (sheet_.empty()) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(sheet_);
}

bool SpecialNoteLayer::initWithNote(engine::Node* background, const std::string& spriteFolder, const std::string& text,
                                    const std::function<void()>& onClosed) {
    // The window gets no size because it is hidden further down and the paper takes its place.
    if (!PopupView::init(PopupConfig{engine::Size(0, 0), "", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    SheetHolds::getInstance()->load(spriteFolder);
    // Recorded directly after the load, so that even when setup fails later, as with a missing
    // paper picture, the destructor balances the load.
    sheet_ = spriteFolder;
    // Only a tap beside the note closes it.
    hideCloseButton();
    background_ = background;
    onClosed_ = onClosed;
    setCascadeOpacityEnabled(true);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(0.5f * visible.width, 0.5f * visible.height);
    if (background_) {
        const engine::Size own = background_->getContentSize();
        // Scaled by the larger ratio so that it covers the screen, and left as it is when its size
        // is empty, which would mean dividing by zero.
        if (own.width > 0 && own.height > 0)
            background_->setScale(std::max(visible.width / own.width, visible.height / own.height));
        background_->setPosition(centre);
        addChild(background_, -1);
    }
    // The unfolded paper stands where the window would.
    if (engine::ui::Scale9Sprite* window = getWindow()) window->setVisible(false);
    engine::ui::Scale9Sprite* base =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(spriteFolder + "/note_open_base");
    if (!base) return false;
    base->setPosition(centre);
    base->setName("note_base");
    addChild(base);
    // Kept because onTouch compares each tap with the paper's bounds.
    base_ = base;

    const engine::Size bs = base->getContentSize();
    text_ = AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER);
    if (text_) {
        text_->setColor(CustomizedPopupLayer::TEXT_COLOR);
        text_->setFontSize(0.08f * bs.height);
        text_->setAlignment(engine::TextHAlignment::CENTER);
        text_->setRotation(special_note_detail::kTextTilt);
        text_->setPosition(0.5f * bs.width, 0.25f * bs.height);
        // The box is 80 percent of the paper each way, and a longer text shrinks to fit it instead
        // of spilling over.
        text_->setDimensions(0.8f * bs.width, 0.8f * bs.height);
        text_->setOverflow(engine::Label::Overflow::SHRINK);
        text_->setName("note_text");
        base->addChild(text_);
    }
    // Added after the paper to the same parent, so it draws over both the paper and the
    // handwriting on it.
    engine::Sprite* texture = engine::Sprite::createWithSpriteFrameName(spriteFolder + "/note_open_texture");
    texture->setPosition(centre);
    addChild(texture);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouch(touch->getLocation()); };
    // On the paper, which is drawn over the popup: it hears a touch before the popup's own listener, which
    // swallows everything.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, base);
    // A tap made while the note is only just appearing cannot close it unread. Until armed_ is
    // set, onTouch refuses every touch.
    runAction(engine::Sequence::create(engine::DelayTime::create(kArmDelay),
                                       engine::CallFunc::create([this] { armed_ = true; })));
    return true;
}

// Returns true only for the tap that closes the note. Refused touches, those too early, during
// closing or on the paper, go on to the popup's own listener.
bool SpecialNoteLayer::onTouch(const engine::Vec2& location) {
    if (!armed_ || isClosing() || !base_) return false;
    // The paper is a child of this popup, so the point is converted to the popup's space, where
    // the paper's bounding box is measured.
    if (base_->getBoundingBox().containsPoint(convertToNodeSpace(location))) return false;
    // The note is read: the story goes on before the scene under it comes back.
    if (onClosed_) {
        // Taken out of the member before it runs, so the callback cannot run a second time from
        // here.
        const std::function<void()> callback = std::move(onClosed_);
        onClosed_ = nullptr;
        callback();
    }
    // Uses the popup's ordinary closing path by passing the event of a released button, with no
    // sender because no button was pressed.
    close(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    return true;
}
