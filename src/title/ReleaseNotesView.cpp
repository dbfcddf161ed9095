/*
 * Lays out a popup with a heading at the top, an Okay button at the bottom and a scrolling text
 * view between them. The heading and the button are built first, because their edges decide how
 * much height is left for the text, which is filled in last. The callback is stored at the start
 * of init and runs from the button's click handler just before the popup leaves its parent.
 */
#include "title/ReleaseNotesView.h"

#include "core/I18nUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "title/UpdatePopupParts.h"
#include "ui/PopupParts.h"
#include "ui/ScrollViewMarkup.h"

ReleaseNotesView* ReleaseNotesView::create(const std::string& notes, const std::function<void()>& callback) {
    return engine::createAndInit<ReleaseNotesView>(notes, callback);
}

bool ReleaseNotesView::init(const std::string& notes, const std::function<void()>& callback) {
    callback_ = callback;
    const engine::Size size = engine::SpriteFrameCache::getInstance()
                                  ->getSpriteFrameForSprite("ui/frames/frame_season_event_start")
                                  ->getOriginalSize();
    if (!PopupView::init(PopupConfig{size, I18N::translate("Release Notes", "Title for release notes popups"), false,
                                     THICKER_WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("releaseNotes");
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;

    AdvLabel* header = AdvLabel::create(popup_parts::regularFont(),
                                        I18N::translate("What's new in release:", "Header for release notes list"),
                                        engine::TextHAlignment::CENTER);
    // Stands in for the heading's lower edge when the label can't be made, so the list still gets
    // a sensible top.
    float headerBottom = 0.85f * H;
    if (header) {
        header->setFontSize(0.05f * H);
        header->setDimensions(0.9f * W, 0);
        header->setColor(engine::Color3B(popup_parts::darkCaption()));
        header->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        header->setPosition(0.5f * W, 0.9f * H);
        window->addChild(header, 1);
        // The height is read after the font size and width are set, since wrapping decides it.
        // With H = 600 and a heading 40 high, the list may reach up to 540 - 40 = 500.
        headerBottom = 0.9f * H - header->getContentSize().height;
    }

    const engine::Size buttonFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal")->getOriginalSize();
    okayButton_ = popup_parts::makeButton(
        "ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(2.9f * buttonFrame.width, buttonFrame.height),
        I18N::translate("Okay", "Button label for the Rate Us popup"), popup_parts::darkCaption(), 0.45f, 0.9f, 0.9f);
    float listBottom = 0.25f * H;
    if (okayButton_) {
        okayButton_->setName("okay");
        okayButton_->setClickSound("Audio/Button Back", 1.0f);
        okayButton_->setPosition(engine::Vec2(0.5f * W, 0.15f * H));
        okayButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // Leaving the parent can drop the last reference to the popup, and this handler with
            // it, so a reference is held until the work is done.
            retain();
            if (callback_) callback_();
            removeFromParent();
            release();
        });
        window->addChild(okayButton_.get(), 1);
        // Half the button's scaled height reaches its top edge and the other tenth is a gap: with
        // H = 600 and a height of 80, 90 + 48 = 138.
        listBottom = 0.15f * H + 0.6f * okayButton_->getContentSize().height * okayButton_->getScaleY();
    }

    notesView_ = engine::ui::ScrollView::create();
    notesView_->setName("notes");
    notesView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    notesView_->setScrollBarEnabled(false);
    notesView_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // A heading that wraps far down could leave no room, so the height never goes below 1.
    notesView_->setContentSize(engine::Size(0.9f * W, std::max(headerBottom - listBottom, 1.0f)));
    notesView_->setPosition(engine::Vec2(0.5f * W, listBottom));
    window->addChild(notesView_, 1);
    fillScrollViewWithMarkup(notesView_, notes, 0.04f * H);
    return true;
}
