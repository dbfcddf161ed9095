/*
 * Builds the popup that turns play-data sharing on or off, in one of two forms picked from the
 * profile's opt-out flag while init runs. buildPage collects text rows in items_ and sums their
 * heights in contentHeight_, then stacks them from the top of the scroll area. A choice that
 * settles the matter ends in finish, which closes the popup by its close button before it calls
 * the opener. An opt-out with a session waits for the server first, and waiting_ holds off a
 * second request during that time. The sign-out that follows a removal is handed to the opener
 * rather than run here.
 */
#include "title/DataCollectionLayer.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/settings/SettingsRules.h"
#include "platform/GameSettings.h"
#include "ui/ActivityIndicator.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/HyperlinkLabel.h"
#include "ui/MacroText.h"
#include "ui/PopupParts.h"

namespace data_collection_detail {
const engine::Color3B kLinkRed(255, 84, 81);
// Fractions of the window, the width of its width and the font size of its height: a window of 700
// by 480 gets text 595 wide at size 24.
constexpr float kTextWidth = 0.85f, kFontSize = 0.05f;
constexpr int kQuestionZ = 100;
}  // namespace data_collection_detail

DataCollectionLayer* DataCollectionLayer::create(const Answer& answer) {
    return engine::createAndInit<DataCollectionLayer>(answer);
}

DataCollectionLayer::~DataCollectionLayer() {
    // The touch callbacks capture a plain this, so the listener has to leave the dispatcher before
    // the layer is gone.
    if (linkListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(linkListener_.get());
}

bool DataCollectionLayer::init(const Answer& answer) {
    // Read once and passed on to buildPage, so the title, texts, button and links belong to the
    // same form.
    const bool optedOut = PlayerProfile::getInstance()->isDataCollectionOptOut();
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/shirts_frame");
    // The frame image lends the popup its size here; if it is missing, 700 by 480 stands in.
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(700, 480);
    const std::string title =
        CSVManager::getInstance()->getMiscLine(optedOut ? "data_sharing_opt_in" : "data_sharing_opt_out");
    // buildPage works inside the base class's window, so the base is set up first, and a failure
    // there ends init before the callback is stored.
    if (!PopupView::init(PopupConfig{size, title, true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setName("dataCollection");
    answer_ = answer;
    setCascadeOpacityEnabled(true);
    buildPage(optedOut);
    return true;
}

void DataCollectionLayer::buildPage(bool optedOut) {
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const float frameHeight = [] {
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal");
        return frame ? frame->getOriginalSize().height : 64.0f;
    }();
    const CSVManager* lines = CSVManager::getInstance();
    const std::string caption =
        lines->getMiscLine(optedOut ? "data_sharing_opt_in_confirm" : "data_sharing_opt_out_cancel");
    // The width is a multiple of the frame's height: with the fallback height of 64 the opt-in
    // button is about 186 wide and the keep-sharing button 256, before the base scale set below.
    pageButton_ = popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                          engine::Size((optedOut ? 2.91f : 4.0f) * frameHeight, frameHeight), caption,
                                          popup_parts::darkCaption(), 0.45f, 0.9f, 0.8f);
    if (pageButton_) {
        pageButton_->setName(optedOut ? "shareAgainButton" : "keepSharingButton");
        pageButton_->setBaseScale(optedOut ? 0.75f : 0.7f);
        pageButton_->setClickSound("Audio/Button Back", 1.0f);
        pageButton_->setPosition(engine::Vec2(0.5f * w, 0.22f * h));
        // A press counts when it ends, and not once the popup is closing. The form is captured by
        // value, so the button does what its caption promised when the page was built. The capture
        // of this stays plain because the layer holds the button: a counted reference would tie
        // the two together for good.
        pageButton_->setClickCallback([this, optedOut](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED || isClosing()) return;
            if (optedOut) confirmOptIn();
            else finish(false, nullptr);
        });
        window->addChild(pageButton_.get(), 1);
    }

    scroll_ = engine::ui::ScrollView::create();
    scroll_->setName("dataPage");
    scroll_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll_->setAnchorPoint(engine::Vec2::ZERO);
    scroll_->setContentSize(engine::Size(0.94f * w, 0.55f * h));
    scroll_->setPosition(engine::Vec2(0.03f * w, 0.3f * h));
    window->addChild(scroll_.get(), 1);

    // Both forms use five numbered lines: 1 and 5 are paragraphs, 2 to 4 are bullets. A sixth line
    // would need a call here as well as a row in the sheet.
    const std::string prefix = optedOut ? "data_opt_in_info_body_" : "data_opt_out_info_body_";
    addParagraph(lines->getPopupLine(prefix + "1"));
    addSpacer();
    for (int i = 2; i <= 4; ++i) addBullet(lines->getPopupLine(prefix + std::to_string(i)));
    addSpacer();
    addParagraph(lines->getPopupLine(prefix + "5"));

    // The inner height is at least the visible height, which keeps short text at the top edge. In
    // a view 264 high, 300 of content gives an inner height of 300; 200 of content gives 264 and
    // leaves 64 free below the text.
    const float inner = std::max(contentHeight_, scroll_->getContentSize().height);
    scroll_->setInnerContainerSize(engine::Size(scroll_->getContentSize().width, inner));
    // Heights grow upwards, so the rows are placed from the top down by their middles, half a
    // height before and half after. With an inner height of 300, a first row 60 high sits at 270
    // and the next one starts at 240.
    float cursor = inner;
    for (auto& item : items_) {
        const float itemHeight = item->getBoundingBox().size.height;
        cursor -= itemHeight / 2;
        item->setPositionY(cursor);
        cursor -= itemHeight / 2;
    }
    if (optedOut) addLegalLinks();
    else addOptOutLink();
}

// Takes rows in reading order. A row's height is added to the total at this moment, so its font,
// width and text have to be final before it comes in; its vertical place is set later, when
// buildPage knows the total.
void DataCollectionLayer::addItem(engine::Node* node) {
    contentHeight_ += node->getBoundingBox().size.height;
    items_.emplace_back(node);
    scroll_->getInnerContainer()->addChild(node);
}

void DataCollectionLayer::addParagraph(const std::string& text) {
    namespace d = data_collection_detail;
    const float w = getWindow()->getContentSize().width, h = getWindow()->getContentSize().height;
    AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text, engine::TextHAlignment::LEFT);
    // Text without a label is left out before addItem, so it leaves no gap in the stack.
    if (!label) return;
    label->setColor(CustomizedPopupLayer::TEXT_COLOR);
    label->setFontSize(d::kFontSize * h);
    // A height of 0 leaves the label free to wrap at the given width and grow as tall as its text
    // needs.
    label->setDimensions(d::kTextWidth * w, 0);
    label->setPositionX(scroll_->getContentSize().width / 2);
    addItem(label);
}

void DataCollectionLayer::addBullet(const std::string& text) {
    namespace d = data_collection_detail;
    const float w = getWindow()->getContentSize().width, h = getWindow()->getContentSize().height;
    engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("ui/ads_dot");
    const float dotWidth = dot->getContentSize().width;
    AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text, engine::TextHAlignment::LEFT);
    if (!label) return;
    label->setColor(CustomizedPopupLayer::TEXT_COLOR);
    label->setFontSize(d::kFontSize * h);
    // The text gives up two dot widths and moves right by one, which indents its left edge by two
    // dot widths and keeps the right edge in line with the paragraphs. With a text width of 595
    // and a dot of 10, the bullet is 575 wide and shifted by 10.
    label->setDimensions(d::kTextWidth * w - 2 * dotWidth, 0);
    label->setPositionX(scroll_->getContentSize().width / 2 + dotWidth);
    // The middle of the first line, with a line taken as 1.2 times the font size: at size 24 it
    // lies 14.4 below the label's top, so a label 58 high gets its dot at 43.6 however many lines
    // follow.
    const float firstLine = label->getContentSize().height - 0.5f * d::kFontSize * h * 1.2f;
    dot->setPosition(engine::Vec2(-1.5f * dotWidth, firstLine));
    // As a child of the label the dot follows when buildPage sets the row's height, and it needs
    // no row of its own.
    label->addChild(dot);
    addItem(label);
}

// Gaps are empty nodes that go through addItem like text, so the height sum and the stacking need
// no special case. The anchor is set to the middle because buildPage places rows by their middles.
void DataCollectionLayer::addSpacer() {
    const float w = getWindow()->getContentSize().width, h = getWindow()->getContentSize().height;
    engine::Node* spacer = engine::Node::create();
    spacer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    spacer->setContentSize(engine::Size(0.85f * w, 0.05f * h));
    spacer->setPositionX(scroll_->getContentSize().width / 2);
    addItem(spacer);
}

// Gathers the links that could be created with the dot between them, sums their widths and lays
// them out from the left so that the row is centred. Widths of 80, 10 and 60 in a window 700 wide
// start at 275, 355 and 365.
void DataCollectionLayer::addLegalLinks() {
    const float w = getWindow()->getContentSize().width, h = getWindow()->getContentSize().height;
    const platform::GameSettings& settings = platform::GameSettings::getInstance();
    const std::string font = popup_parts::regularFont();
    std::vector<engine::Node*> row;
    if (HyperlinkLabel* privacy =
            HyperlinkLabel::create(font, I18N::translate("Privacy", "Label for privacy button in settings menu"),
                                   settings.privacyPageUrl(), 0.04f * h)) {
        privacy->setName("privacyLink");
        row.push_back(privacy);
    }
    row.push_back(engine::Sprite::createWithSpriteFrameName("ui/big_dot"));
    if (HyperlinkLabel* terms =
            HyperlinkLabel::create(font, I18N::translate("Terms", "Label for terms button in settings menu"),
                                   settings.termsPageUrl(), 0.04f * h)) {
        terms->setName("termsLink");
        row.push_back(terms);
    }
    float width = 0;
    for (engine::Node* node : row) width += node->getContentSize().width;
    float x = 0.5f * w - width / 2;
    for (engine::Node* node : row) {
        // x marks a left edge in this loop, so the anchor moves to the left side before the
        // position is set.
        node->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        node->setPosition(engine::Vec2(x, 0.1f * h));
        x += node->getContentSize().width;
        getWindow()->addChild(node, 1);
    }
}

void DataCollectionLayer::addOptOutLink() {
    namespace d = data_collection_detail;
    const float w = getWindow()->getContentSize().width, h = getWindow()->getContentSize().height;
    optOutLink_ =
        AdvLabel::create(popup_parts::regularFont(),
                         I18N::translate("I Understand, Opt Out", "Button description for opt-out data sharing."),
                         engine::TextHAlignment::CENTER);
    if (!optOutLink_) return;
    optOutLink_->setName("optOutLink");
    optOutLink_->setFontSize(0.03f * w);
    optOutLink_->setColor(d::kLinkRed);
    optOutLink_->enableUnderline();
    optOutLink_->setPosition(engine::Vec2(0.5f * w, 0.1f * h));
    getWindow()->addChild(optOutLink_.get(), 1);
    // The link is a bare label with no click handling of its own, so a touch listener tied to it
    // does the work of a button.
    linkListener_ = engine::EventListenerTouchOneByOne::create();
    linkListener_->setSwallowTouches(true);
    // The label's box is measured in its parent, the window, so the touch is brought into the
    // window's space before the two are compared.
    auto inside = [this](engine::Touch* touch) {
        return optOutLink_->getBoundingBox().containsPoint(getWindow()->convertToNodeSpace(touch->getLocation()));
    };
    // Returning false leaves the touch to others. While a removal runs or the popup closes, the
    // link claims nothing.
    linkListener_->onTouchBegan = [this, inside](engine::Touch* touch, engine::Event*) {
        return !isClosing() && !waiting_ && inside(touch);
    };
    // Both conditions are tested again on release: the finger may have slid off the link, which
    // cancels the press, or the popup may have begun to close since the touch started.
    linkListener_->onTouchEnded = [this, inside](engine::Touch* touch, engine::Event*) {
        if (inside(touch) && !isClosing()) showOptOutConfirmation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(linkListener_.get(), optOutLink_.get());
}

// Reads the flag before clearing it, so the opener hears of a change only if there was one. The
// profile is saved before finish, so the choice is already written when the opener is told.
void DataCollectionLayer::confirmOptIn() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool hadOptedOut = profile->isDataCollectionOptOut();
    profile->setDataCollectionOptOut(false);
    profile->save();
    finish(hadOptedOut, nullptr);
}

void DataCollectionLayer::showOptOutConfirmation() {
    // Stops a second question from opening over the first. The search goes by name, so the name
    // set below has to stay the same as the one looked up here.
    if (waiting_ || getChildByName("optOutQuestion")) return;
    CustomizedPopupLayer* question = CustomizedPopupLayer::create();
    if (!question) return;
    question->setName("optOutQuestion");
    const CSVManager* lines = CSVManager::getInstance();
    question->addText(engine::TextHAlignment::CENTER, macroText(lines->getPopupLine("data_opt_out_confirmation")));
    question->addText(engine::TextHAlignment::CENTER, " ");
    // The question's buttons live under this layer: a plain pointer, held only while an answer runs (a held one
    // would keep the layer and its question for good).
    question->addGreenAndRedButtons(
        lines->getMiscLine("data_opt_out_confirmation_no"),
        [this] {
            // finish may let go of the layer while this answer still runs; the local reference
            // keeps it alive until the call returns.
            const engine::RefPtr<DataCollectionLayer> self(this);
            if (!waiting_) finish(false, nullptr);
        },
        lines->getMiscLine("data_opt_out_confirmation_yes"),
        [this] {
            const engine::RefPtr<DataCollectionLayer> self(this);
            confirmOptOut();
        });
    question->minimumWidth = int(0.45f * engine::Director::getInstance()->getVisibleSize().width);
    question->hideCloseButton();
    question->layout();
    popup_parts::openOver(this, question, data_collection_detail::kQuestionZ);
}

// Without a session there is nobody to ask, so the result handler is called directly with
// hadSession false. With one, the same handler runs when the server replies.
void DataCollectionLayer::confirmOptOut() {
    if (waiting_ || isClosing()) return;
    ServerAPI* server = ServerAPI::getInstance();
    if (!server->hasSession()) {
        onDataRemoved(false, false);
        return;
    }
    // Set before the request goes out, so a reply that came at once would still find it set and
    // clear it.
    waiting_ = true;
    ActivityIndicator::create()->show("");
    // The request holds this reference, so the layer still exists when the reply comes, however
    // long that takes.
    engine::RefPtr<DataCollectionLayer> self(this);
    server->removeAllUserData([self](bool acknowledged) { self->onDataRemoved(true, acknowledged); });
}

void DataCollectionLayer::onDataRemoved(bool hadSession, bool acknowledged) {
    // The wait and its indicator end before anything else is decided, so no outcome below can
    // leave either of them behind.
    waiting_ = false;
    ActivityIndicator::hide();
    if (isClosing()) return;
    const settings_rules::RemovalOutcome outcome = settings_rules::removalOutcome(hadSession, acknowledged);
    // A failed removal leaves the profile as it was and the popup open. Since waiting_ is already
    // down, the player can use the link again.
    if (!settings_rules::optsOut(outcome)) {
        FloatingTextLayer::show(I18N::translate("Something went wrong, please try again later.",
                                                "Description to show when something is failed to show."));
        return;
    }
    PlayerProfile::getInstance()->setDataCollectionOptOut(true);
    Analytics::getInstance()->reset();
    if (outcome == settings_rules::RemovalOutcome::Removed) {
        FloatingTextLayer::show(I18N::translate("Your play data was removed from the server.",
                                                "Notice after the server removed the player's data"));
        // Signing out keeps the progress on this computer.
        finish(true, [] {
            ServerAPI::getInstance()->resetLocalAccount(false);
            DayScenes::goToTitleScene();
        });
    } else {
        FloatingTextLayer::show(
            I18N::translate("You stopped sharing play data on this computer. The copy on the "
                            "server could not be removed.",
                            "Notice after opting out without a connection to the server"));
        finish(true, nullptr);
    }
}

void DataCollectionLayer::finish(bool changed, const std::function<void()>& followUp) {
    if (isClosing()) return;
    // The callback is taken out of the member before the close click, so it survives whatever
    // closing does to the layer and cannot be called a second time.
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    // Closing comes before the answer, so an opener that opens something else or leaves the scene
    // finds this popup already on its way out.
    if (AdvButton* close = getCloseButton()) close->performClick();
    if (answer) answer(changed, followUp);
}
