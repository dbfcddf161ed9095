/*
 * Shows a sideways scrolling row of evidence buttons and reports which one the player taps.
 * create() builds the hidden, empty panel once; each show() refreshes strip_ and rebuilds the
 * buttons from what it offers. A tap goes through select(), which records the index in strip_,
 * moves the check mark and calls onSelected. take() then hides the panel and returns what strip_
 * gives for the choice.
 */
#include "ui/EvidenceSubmissionPanel.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "ui/AdvButton.h"

namespace evidence_submission_panel_detail {

constexpr const char* kPanelFrame = "Ch5_Investigation/submission_background";
// This frame and the cell frame are only measured, never drawn; the pictures come from the panel
// and button frames.
constexpr const char* kPanelSizeFrame = "ui/frames/ch5_investigation_submit_bg";
constexpr const char* kCellFrame = "ui/frames/ch5_investigation_submit_evidence";
constexpr const char* kButtonFrame = "Ch5_Investigation/submission_button";
constexpr const char* kCheckFrame = "ui/small-dark-green-check-mark";

engine::Size frameSize(const char* name, const engine::Size& fallback) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getOriginalSize() : fallback;
}

}  // namespace evidence_submission_panel_detail

EvidenceSubmissionPanel* EvidenceSubmissionPanel::create(float sideInset) {
    return engine::autoreleaseIfInit(new EvidenceSubmissionPanel(),
                                     [&](EvidenceSubmissionPanel* panel) { return panel->initWithInset(sideInset); });
}

bool EvidenceSubmissionPanel::initWithInset(float sideInset) {
    namespace d = evidence_submission_panel_detail;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(d::kPanelFrame);
    // Without the background frame the panel starts as a plain sprite, so the buttons still work.
    if (!(frame ? initWithSpriteFrame(frame) : init())) return false;
    setName("evidencePanel");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size panel = d::frameSize(d::kPanelSizeFrame, engine::Size(visible.width * 0.6f, 160));
    setContentSize(panel);
    setAnchorPoint(engine::Vec2::ZERO);
    // With the anchor at the lower left corner, the panel starts at the inset and floats half its
    // own height above its parent's bottom.
    setPosition(sideInset, panel.height * 0.5f);
    setVisible(false);
    scroll_ = engine::ui::ScrollView::create();
    scroll_->setName("evidenceScroll");
    scroll_->setContentSize(engine::Size(0.94f * panel.width, panel.height));
    scroll_->setPosition(engine::Vec2(0.02f * panel.width, -0.01f * panel.height));
    scroll_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll_->setAnchorPoint(engine::Vec2::ZERO);
    scroll_->setBounceEnabled(true);
    addChild(scroll_);
    return true;
}

void EvidenceSubmissionPanel::show() {
    namespace d = evidence_submission_panel_detail;
    // This removes the old check mark along with the old buttons, so both are made anew below.
    scroll_->getInnerContainer()->removeAllChildren();
    buttons_.clear();
    strip_.refresh();
    const int count = static_cast<int>(strip_.offered().size());
    const engine::Size cell = d::frameSize(d::kCellFrame, engine::Size(120, 120));
    scroll_->setInnerContainerSize(engine::Size(visits::EvidenceStrip::innerWidth(count, cell.width), cell.height));
    checkMark_ = engine::Sprite::createWithSpriteFrameName(d::kCheckFrame);
    // An empty sprite stands in for a missing frame, so the calls below have an object to work on.
    if (!checkMark_) checkMark_ = engine::Sprite::create();
    checkMark_->setName("checkMark");
    checkMark_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    checkMark_->setVisible(false);
    // Order 1 keeps the mark above the buttons, which are added later at the default order.
    scroll_->getInnerContainer()->addChild(checkMark_, 1);
    const float y = 0.5f * scroll_->getContentSize().height;
    for (int i = 0; i < count; ++i) {
        const Ch5EvidenceGroup& group = strip_.offered()[size_t(i)];
        AdvButton* button = AdvButton::create(d::kButtonFrame, d::kButtonFrame, d::kButtonFrame, false, 0.0f);
        // A skipped button leaves its place empty: position and index both come from i, so the
        // others still match their groups. Positions in buttons_ may then differ from i.
        if (!button) continue;
        button->setName("evidence_" + group.name);
        button->setContentSize(cell);
        const std::string icon = visits::EvidenceStrip::iconFrame(group);
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(icon)) {
            const engine::Size iconSize = frame->getOriginalSize();
            button->setIcon(icon);
            // Fits the icon to the cell, then enlarges it by a fifth: a 200 by 100 icon in a 120
            // by 120 cell gets 0.6 * 1.2 = 0.72. The check avoids dividing by zero.
            if (iconSize.width > 0 && iconSize.height > 0)
                button->setIconScale(std::min(cell.width / iconSize.width, cell.height / iconSize.height) * 1.2f);
        }
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(visits::EvidenceStrip::buttonCentreX(i, cell.width), y);
        checkMark_->setPosition(button->getPosition());
        button->setClickCallback([this, i, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) select(i, button);
        });
        scroll_->getInnerContainer()->addChild(button);
        buttons_.push_back(button);
    }
    setVisible(true);
}

void EvidenceSubmissionPanel::select(int index, AdvButton* button) {
    // The strip learns of the choice first, so onSelected can already rely on it.
    strip_.select(index);
    if (checkMark_) {
        checkMark_->setPosition(button->getPosition());
        checkMark_->setVisible(true);
    }
    if (onSelected) onSelected(index);
}

Ch5Evidence EvidenceSubmissionPanel::take() {
    hide();
    return strip_.take();
}

// Finds a button by the name show() gave it. Returns nullptr before the first show(), for a group
// not offered and for one whose button could not be created.
AdvButton* EvidenceSubmissionPanel::buttonOf(const std::string& group) const {
    const std::string name = "evidence_" + group;
    for (AdvButton* button : buttons_)
        if (button->getName() == name) return button;
    return nullptr;
}
