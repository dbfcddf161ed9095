// The tablet's "DuVire" page: the day's delivery orders as a row of cards to accept one from, the warmer's
// explanation while the shop has none, and the delivery lesson's demonstration order.
#include <algorithm>
#include <cmath>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "quests/DuvireViewItem.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace mypaddeliveries_detail {
constexpr const char* kTile = "MyPad_Apps/innerbg_yellowchecker";
constexpr const char* kGreyPanel = "ui/duvire/innerpanel_grey";
constexpr const char* kWarmerPicture = "MyPad Layer Sprites/missing_warmer_illustration";
constexpr const char* kBubbleFrame = "dialogue_button_normal";
constexpr const char* kWarmerUpgrade = "ZuzuzWarmer";
const engine::Color3B kTitleColour(99, 26, 48);
const engine::Color3B kExplanationColour(137, 133, 132);
const engine::Color3B kBubbleText(79, 23, 29);
// The gap between cards as a share of the page width: a page 1024 wide gives about 11.26.
constexpr float kGapShare = 0.011f;
// Compared with TutorialSystem's step in onDuvireAccept: at this step a tap on a card's accept
// button only advances the lesson.
constexpr int kDemoStep = 5;
constexpr int kDemoReward = 700;
constexpr float kScrollBackSeconds = 1.5f;
constexpr float kReorderSeconds = 0.5f;
}  // namespace mypaddeliveries_detail

// Fills duvireGap_, duvireItems_ and duvireScroll_, which onDuvireAccept and the lesson hints read
// later. The body is either the warmer explanation or a row of cards. A page comes back even when
// its scroll view or panel cannot be made; it then holds just what was added up to that point.
engine::Node* MypadLayer::buildDuvirePage(float pageWidth, float pageHeight) {
    namespace d = mypaddeliveries_detail;
    engine::Node* header = buildPageHeader(pageWidth, pageHeight,
                                           I18N::translate("DuVire", "DuVire icon caption, keep it short as possible"),
                                           d::kTitleColour, false);
    const engine::Size headerSize = header->getContentSize();
    engine::Node* page = engine::Node::create();
    page->setContentSize(engine::Size(pageWidth, pageHeight));
    page->setAnchorPoint(engine::Vec2(0, 0));
    page->setCascadeOpacityEnabled(true);
    page->setName("duvire_page");
    header->setPosition(0.5f * pageWidth, pageHeight - 1.2f * headerSize.height);
    page->addChild(header, 2);
    duvireGap_ = d::kGapShare * pageWidth;
    // The vector holds bare pointers, so cards of an earlier build must not stay in it. On the
    // warmer branch it remains empty, which makes the hint methods below return early.
    duvireItems_.clear();

    // Tested before the demonstration flag, so without the warmer even a tutorial request gets the
    // explanation and no card.
    if (!PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive(d::kWarmerUpgrade)) {
        // The inner size equals the view size, so there is nothing further along to scroll to.
        duvireScroll_ = createScrollPage(engine::Size(pageWidth, pageHeight), engine::Size(pageWidth, pageHeight),
                                         d::kTile, engine::Color3B::WHITE, true);
        if (!duvireScroll_) return page;
        page->addChild(duvireScroll_, 1);
        engine::ui::Layout* container = duvireScroll_->getInnerContainer();
        const engine::Size c = container->getContentSize();
        engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kGreyPanel);
        if (!panel) return page;
        // The size must be set before p is read below, since picture and text are placed as shares
        // of it. In a 1000 by 600 container the panel is 760 by 456, the picture's centre sits at
        // y 292, and the text box is about 623 by 137 around y 100.
        panel->setPreferredSize(engine::Size(0.76f * c.width, 0.76f * c.height));
        panel->setPosition(0.5f * c.width, 0.48f * c.height);
        panel->setName("warmer_panel");
        container->addChild(panel);
        const engine::Size p = panel->getContentSize();
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(d::kWarmerPicture)) {
            picture->setPosition(0.47f * p.width, 0.64f * p.height);
            panel->addChild(picture);
        }
        if (AdvLabel* text = AdvLabel::create(
                getFontName(getGameLanguageCode(false), false),
                I18N::translate("Unlock Zuzuz Warmer to start receiving orders from DuVire!",
                                "Description text when duvire app is available, but pizza warmer is not."),
                engine::TextHAlignment::CENTER)) {
            text->setFontSize(0.56f * text->getFontSize());
            text->setColor(d::kExplanationColour);
            text->setDimensions(0.82f * p.width, 0.3f * p.height);
            // A translation too long for the box is drawn smaller instead of running out of the
            // panel.
            text->setOverflow(engine::Label::Overflow::SHRINK);
            text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
            text->setPosition(0.5f * p.width, 0.22f * p.height);
            text->setName("warmer_text");
            panel->addChild(text);
        }
        return page;
    }

    auto onAccept = [this](int id) { onDuvireAccept(id); };
    if (request_.tutorialDemo) {
        const std::string pepperoni =
            I18N::translate("Pepperoni", "Zuzuz's title for Pepperoni Zuzuz for HowTo dialog");
        // This card is built from constants alone, with id 0, and has no counterpart put into
        // DeliveryManager.
        if (DuvireViewItem* card =
                DuvireViewItem::create(0, d::kDemoReward, 0, {pepperoni}, DuvireViewItem::kOffered, onAccept, ""))
            duvireItems_.push_back(card);
    } else {
        for (const DeliveryOrder& order : DeliveryManager::getInstance()->getOrders()) {
            // A card that cannot be made is left out, so positions in duvireItems_ may differ from
            // those in the manager's list. Cards are therefore matched to orders by id, not by
            // position.
            if (DuvireViewItem* card = DuvireViewItem::create(order.index, order.payment, order.dueTime, order.pizzas,
                                                              order.state, onAccept, ""))
                duvireItems_.push_back(card);
        }
    }
    // One gap plus a gap and a width per card, which ends exactly at the last card's right edge
    // because the row starts at two gaps. With a gap of 11 and three cards 300 wide this is 944:
    // the cards start at 22, 333 and 644, and the last ends at 944.
    float content = duvireGap_;
    for (DuvireViewItem* card : duvireItems_) content += duvireGap_ + card->getContentSize().width;
    // A short or empty row still gets an inner area as wide as the page.
    const float inner = std::max(content, pageWidth);
    duvireScroll_ = createScrollPage(engine::Size(pageWidth, pageHeight), engine::Size(inner, pageHeight), d::kTile,
                                     engine::Color3B::WHITE, true);
    if (!duvireScroll_) return page;
    duvireScroll_->setName("duvire_scroll");
    page->addChild(duvireScroll_, 1);
    engine::ui::Layout* container = duvireScroll_->getInnerContainer();
    // Half of the height left under the header's band: for a height of 600 and a header of 50 it
    // is (600 - 60) / 2 = 270.
    const float y = (container->getContentSize().height - 1.2f * headerSize.height) / 2;
    float x = 2 * duvireGap_;
    for (DuvireViewItem* card : duvireItems_) {
        card->setPosition(x, y);
        container->addChild(card);
        x += duvireGap_ + card->getContentSize().width;
    }
    return page;
}

// Outside the lesson step, the cards are marked first and the manager is asked second. A refusal
// copies the manager's states back and leaves the row where it was; an acceptance re-sorts the row
// and slides the cards to their new places.
void MypadLayer::onDuvireAccept(int orderId) {
    namespace d = mypaddeliveries_detail;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == d::kDemoStep) {
        // The lesson's order is only a demonstration: no real order changes.
        tutorial->nextStep();
        return;
    }
    DuvireViewItem* accepted = nullptr;
    for (DuvireViewItem* card : duvireItems_) {
        // Only cards still on offer become missed; a card with another status keeps it. If no card
        // carries the id, accepted stays null.
        if (card->getOrderId() == orderId) accepted = card;
        else if (card->getStatus() == DuvireViewItem::kOffered) card->setStatus(DuvireViewItem::kMissed);
    }
    // The manager tells the counter's delivery listeners; an order it will not take is put back on its card.
    if (!DeliveryManager::getInstance()->acceptOrder(orderId)) {
        // Every card takes its state from the manager again, which also undoes the missed marks
        // set above.
        for (const DeliveryOrder& order : DeliveryManager::getInstance()->getOrders())
            for (DuvireViewItem* card : duvireItems_)
                if (card->getOrderId() == order.index) card->setStatus(order.state);
        return;
    }
    // Must come before the statuses are collected below, or the sort would still see this card's
    // old status.
    if (accepted) accepted->setStatus(DuvireViewItem::kAccepted);
    if (duvireScroll_) duvireScroll_->scrollToLeft(d::kScrollBackSeconds, true);

    std::vector<int> statuses;
    for (DuvireViewItem* card : duvireItems_) statuses.push_back(card->getStatus());
    std::vector<DuvireViewItem*> reordered;
    // The result lists indices into statuses, which was filled in the order of duvireItems_, so
    // each index also names a card: 2, 0, 1 would put the third card first. A second vector is
    // needed because the old order is read until the loop ends.
    for (size_t at : DuvireViewItem::orderByStatus(statuses)) reordered.push_back(duvireItems_[at]);
    duvireItems_ = reordered;
    // Targets are cut to whole units at each step. With a gap of 11.264 and cards 300 wide, they
    // are 22, 333 and 644.
    float x = std::trunc(2 * duvireGap_);
    for (DuvireViewItem* card : duvireItems_) {
        // A slide from an earlier accept may still be running; two moves at once would pull the
        // card to different places.
        card->stopAllActions();
        card->runAction(engine::EaseSineInOut::create(
            engine::MoveTo::create(d::kReorderSeconds, engine::Vec2(x, card->getPositionY()))));
        x = std::trunc(x + duvireGap_ + card->getContentSize().width);
    }
}

// ---- the delivery lesson -------------------------------------------------------------------------------------

engine::Vec2 MypadLayer::getDuvireAcceptPosition() {
    // The zero vector stands for "no target": no cards, or a first card without an "accept" child.
    if (duvireItems_.empty()) return engine::Vec2::ZERO;
    engine::Node* accept = duvireItems_.front()->getChildByName("accept");
    if (!accept) return engine::Vec2::ZERO;
    const engine::Size size = accept->getContentSize();
    // Goes through world space, so the scroll offset and the scaling of the nodes in between are
    // included in the layer position.
    return convertToNodeSpace(accept->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

// Returns a bubble without a parent, placed in world coordinates, or nullptr when the device body
// or the frame picture is lacking. Callers hand it to addTutorialOverlay.
engine::Node* MypadLayer::makeTutorialBubble(const std::string& text) {
    namespace d = mypaddeliveries_detail;
    if (!body_) return nullptr;
    const float scale = body_->getScale();
    const engine::Size bodySize = body_->getContentSize();
    // The bubble is not a child of the body, so the body's scale has to be multiplied in here. The
    // centre below needs no such factor, as convertToWorldSpace applies it.
    engine::Size size(0.71f * bodySize.width * scale, 0.39f * bodySize.height * scale);
    engine::ui::Scale9Sprite* bubble = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBubbleFrame);
    if (!bubble) return nullptr;
    engine::Vec2 centre = body_->convertToWorldSpace(engine::Vec2(0.794f * bodySize.width, 0.666f * bodySize.height));
    const float right = centre.x + size.width / 2;
    const float layerWidth = getContentSize().width;
    if (right > layerWidth) {
        // Narrower and taller, so the bubble keeps its room for the text inside the window.
        const float excess = right - layerWidth;
        // Taken before the width shrinks. With centre 900, size 568 by 200 and a layer 1024 wide,
        // the excess is 160: the width becomes 408, the centre 820 and the height about 278. The
        // left edge stays at 616 and the right one lands on 1024.
        const float area = size.width * size.height;
        size.width -= excess;
        centre.x -= excess / 2;
        if (size.width > 0) size.height = area / size.width;
    }
    bubble->setPreferredSize(size);
    bubble->setPosition(centre);
    bubble->setName("tutorial_bubble");
    if (AdvLabel* label =
            AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER)) {
        label->setFontSize(0.9f * label->getFontSize());
        label->setColor(d::kBubbleText);
        label->setDimensions(0.9f * size.width, 0.9f * size.height);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setPosition(0.5f * size.width, 0.54f * size.height);
        bubble->addChild(label);
    }
    return bubble;
}

// Highlights the whole first card, not just its accept button, and passes the hint on to the
// overlay.
void MypadLayer::showDuvireAcceptHint(Hint hint) {
    if (duvireItems_.empty()) return;
    DuvireViewItem* card = duvireItems_.front();
    const engine::Size size = card->getContentSize();
    const engine::Vec2 a = card->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = card->convertToWorldSpace(engine::Vec2(size.width, size.height));
    engine::Node* bubble = makeTutorialBubble(I18N::translate(
        "When a customer orders pizza on DuVire, his or her order will be picked up at a specific time by a "
        "delivery person.",
        "Duvire tutorial description"));
    // Smaller coordinate and absolute difference give a rectangle of positive size even if a
    // transform swaps the two corners.
    addTutorialOverlay(engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)),
                       hint, bubble);
}

void MypadLayer::showDuvirePickupTimeHint() {
    if (duvireItems_.empty()) return;
    DuvireViewItem* card = duvireItems_.front();
    engine::Node* time = card->getChildByName("time");
    engine::Node* clock = card->getChildByName("clock");
    if (!time || !clock) return;
    engine::Rect span;
    bool first = true;
    for (engine::Node* node : {time, clock}) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Rect r(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        // The first rectangle is taken as it is, because a union with the default one could
        // stretch the span to the origin. A time at (500, 300) sized 80 by 20 and a clock at (470,
        // 298) sized 24 by 24 give (470, 298) sized 110 by 24.
        span = first ? r : span.unionWithRect(r);
        first = false;
    }
    engine::Node* bubble = makeTutorialBubble(I18N::translate(
        "Watch the pick-up time, you will need to have the pizza ready by then.", "Duvire tutorial description"));
    addTutorialOverlay(span, nullptr, bubble);
    // The listener is attached to the bubble and measures against it, so without one only the
    // overlay is shown.
    if (!bubble) return;
    // A tap on the bubble, or where the cut-out shows the pick-up time, moves the lesson on: the time and the
    // clock under the cut-out answer no tap of their own.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A tap claimed here goes no further; one outside both areas is declined in onTouchBegan and
    // passes on to other listeners.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [bubble, span](engine::Touch* touch, engine::Event*) {
        // The bounding box is in the coordinates of the bubble's parent, so the touch is converted
        // for it, while span is already in world space. The bubble must have a parent by the time
        // a touch arrives.
        const engine::Vec2 at = bubble->getParent()->convertToNodeSpace(touch->getLocation());
        return bubble->getBoundingBox().containsPoint(at) || span.containsPoint(touch->getLocation());
    };
    // Runs only for a touch that began inside one of the areas. Where the finger lifts is not
    // checked, so sliding off still advances the lesson.
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) { TutorialSystem::getInstance()->nextStep(); };
    bubble->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, bubble);
}
