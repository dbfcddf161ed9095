// The topping bin: heap, stock bar, lids, name, lock and edit buttons.
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/ToppingStock.h"
#include "game/orders/OrderWords.h"
#include "kitchen/ToppingContainer.h"

#include <cstdio>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/art/CounterSheets.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace toppingcontainer_detail {

constexpr const char* kSauceSuffix = "_sauce";
// Takes the topping's code and a two-digit frame number: code "abc" and frame 3 give "Topping
// Containers/topping_long_abc03".
constexpr const char* kLongHeapFormat = "Topping Containers/topping_long_%s%02d";
constexpr const char* kStackedCounterUpgrade = "StackedCounter";

// Sauces come by the ladle, so their bins hold ten times as much.
constexpr int kSauceCapacity = 6000;
// Both capacities are split evenly over the bar's segments in refreshAmount(). They only scale the
// bar and do not limit the stock.
constexpr int kToppingCapacity = 960;

const engine::Color3B kStockHigh(183, 238, 110);  // more than five segments
const engine::Color3B kStockMid(252, 220, 99);    // three to five
const engine::Color3B kStockLow(235, 90, 79);     // one or two, or empty

// The stock bar's frame sits at the bin's right edge; segments stack up from its bottom.
constexpr float kBarBaseY = 0.51f;
// Shares of the bar frame's height: the first segment sits at 0.08, the second at 0.173, the third
// at 0.266.
constexpr float kSegmentStep = 0.093f;
constexpr float kSegmentBase = 0.08f;

constexpr float kHeapFrameSeconds = 0.2f;
// Frame 1 is the heap at rest and frame 2 the step between rest and motion, so the loop starts at
// 3. Frames 3 to 9 at 0.2 seconds each make a round of 1.4 seconds.
constexpr int kFirstLoopFrame = 3;
constexpr int kLastLoopFrame = 9;

// The lids slide inside a window a little narrower than the bin, so they vanish under its rim.
constexpr float kSingleLidWindow = 0.84f;
constexpr float kPairLidWindow = 0.79f;
constexpr float kLidWindowY = 0.6f;
constexpr float kSingleLabelX = 0.205f;
constexpr float kPairLabelX = 0.273f;
constexpr float kLidLabelY = 0.748f;
constexpr float kLidIconScale = 0.8f;
constexpr float kCloseDelay = 0.2f;

constexpr uint8_t kLockShade = 128;
constexpr float kLockIconY = 0.58f;
// The bin's picture leaves room above it for the lid's handle: its body spans these shares of the frame. The
// lock's shade covers that body, a few points inside its rounded corners, so it darkens the bin and nothing else.
constexpr float kBodyLeft = 7.0f / 130.0f;
constexpr float kBodyBottom = 7.0f / 120.0f;
constexpr float kBodyWidth = 116.0f / 130.0f;
// On a bin of 130 by 120 the shade runs from (7, 7) to (123, 95), which leaves 25 free at the top.
constexpr float kBodyHeight = 88.0f / 120.0f;

// The pattern is used as the format string itself, so it must hold one %s followed by one integer
// conversion, in that order. Results longer than 255 characters are cut off.
std::string format(const std::string& pattern, const std::string& code, int number) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), code.c_str(), number);
    return buffer;
}

std::string toppingCode(int toppingId) { return GameManager::getInstance()->getToppingById(toppingId).code; }

}  // namespace toppingcontainer_detail

namespace tcd = toppingcontainer_detail;

ToppingContainer* ToppingContainer::create(int toppingId, bool showAmountBar, std::string frameName,
                                           ActionCallback onAction) {
    return engine::createAndInit<ToppingContainer>(toppingId, showAmountBar, std::move(frameName), std::move(onAction));
}

ToppingContainer::~ToppingContainer() {
    // The name is set only where init() loads the sheet, so a bin without a topping, or one whose
    // init() failed early, returns nothing. The holder is asked for only if it still exists, so
    // that a bin destroyed late does not create it again.
    if (!sheetName.empty())
        if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(sheetName);
}

// Decides both the bin's picture and whether it gets one lid or two. Cheese is settled first, by
// the upgrade alone, whatever its group. For other toppings the id test comes before the group
// lookup, so an empty bin's id is never looked up.
bool ToppingContainer::usesSauceBin(int id) const {
    GameManager* manager = GameManager::getInstance();
    if (id == ToppingInfo::kCheese)
        return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
            .isActive(tcd::kStackedCounterUpgrade);
    return id < ToppingInfo::kNoTopping && manager->getToppingGroup(id) == ToppingInfo::kSauceGroup;
}

// The order matters here: the bin's frame gives the size everything else is placed by, the sheet
// must be loaded before setTopping() asks for a heap frame, and the heap must exist before
// refreshAmount(), which does nothing without one. Returns false when the bin's frame is missing,
// before any sheet is loaded.
bool ToppingContainer::init(int id, bool withAmountBar, std::string frameName, ActionCallback callback) {
    if (usesSauceBin(id)) frameName += tcd::kSauceSuffix;
    engine::SpriteFrame* binFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!binFrame || !initWithSpriteFrame(binFrame)) return false;
    showAmountBar = withAmountBar;
    // Stored this early because refreshAmount() below can already report a topping that ran out.
    // The callback may thus run before the buttons exist and before create() has returned the bin.
    onAction = std::move(callback);

    const std::string code = tcd::toppingCode(id);
    if (!code.empty()) {
        sheetName = CounterSheets::toppingSheet(code);
        SheetHolds::getInstance()->load(sheetName);
    }
    setTopping(id);

    const engine::Size bin = getContentSize();
    if (showAmountBar) {
        amountBarBase_ = engine::Sprite::createWithSpriteFrameName("ui/toppingcontainer_bar_base");
        const engine::Size base = amountBarBase_->getContentSize();
        amountBarBase_->setPosition(bin.width - 0.5f * base.width, tcd::kBarBaseY * bin.height);
        addChild(amountBarBase_);
        for (int i = 0; i < kBarSegments; ++i) {
            engine::Sprite* segment = engine::Sprite::createWithSpriteFrameName("ui/toppingcontainer_bar");
            segment->setPosition(0.5f * base.width, base.height * (tcd::kSegmentStep * i + tcd::kSegmentBase));
            segment->setColor(tcd::kStockHigh);
            amountBarBase_->addChild(segment);
            // Kept from bottom to top, the order in which refreshAmount() lights them.
            amountBars.emplace_back(segment);
        }
        refreshAmount();
    }

    addButton = engine::ui::Button::create();
    // The button has no picture of its own; scale-9 mode lets it take the whole bin's size, so a
    // tap anywhere on the bin counts. It stays hidden until setEditMode() shows it.
    addButton->setScale9Enabled(true);
    addButton->setContentSize(bin);
    addButton->setPosition(engine::Vec2(0.5f * bin.width, 0.5f * bin.height));
    addButton->setVisible(false);
    engine::Sprite* plus = engine::Sprite::createWithSpriteFrameName("container_add");
    plus->setPosition(0.5f * bin.width, 0.5f * bin.height);
    addButton->addChild(plus);
    addButton->addClickEventListener([this](engine::Ref*) {
        if (onAction) onAction(this, ContainerAction::AddTopping);
    });
    addChild(addButton, 1);

    removeButton = AdvButton::create("container_del", "", "");
    if (removeButton) {
        // Anchored by its own top right corner, so it sits flush in the bin's corner whatever its
        // size.
        removeButton->setAnchorPoint(engine::Vec2(1, 1));
        removeButton->setPosition(engine::Vec2(bin.width, bin.height));
        removeButton->setVisible(false);
        removeButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // The callback gets each phase of a touch; only the release on the button counts, so
            // one tap reports one removal.
            if (type == engine::ui::Widget::TouchEventType::ENDED && onAction)
                onAction(this, ContainerAction::RemoveTopping);
        });
        addChild(removeButton, 1);
    }
    return true;
}

// May give null for a number the sheet lacks, so the callers check the result before using it.
engine::SpriteFrame* ToppingContainer::heapFrame(int number) const {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        tcd::format(frameFormat, tcd::toppingCode(toppingId), number));
}

// Replaces the heap. The id for no topping clears it and leaves the bin empty, and larger ids are
// ignored. Only init() loads a sheet, so the new topping's first heap frame must already be in the
// cache.
void ToppingContainer::setTopping(int id) {
    if (id > ToppingInfo::kNoTopping) return;
    if (toppingSprite) {
        toppingSprite->removeFromParent();
        toppingSprite = nullptr;
    }
    toppingId = id;
    if (id == ToppingInfo::kNoTopping) return;
    // The format is changed before the first frame is made, so that openContainer() and
    // closeContainer(), which go through heapFrame(), take their frames from the same long series.
    if (id == ToppingInfo::kCheese &&
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive(tcd::kStackedCounterUpgrade))
        frameFormat = tcd::kLongHeapFormat;
    toppingSprite = engine::Sprite::createWithSpriteFrameName(tcd::format(frameFormat, tcd::toppingCode(id), 1));
    // The heap's bottom right corner is pinned to the bin's, so a heap picture of another width
    // grows to the left.
    toppingSprite->setAnchorPoint(engine::Vec2(1, 0));
    toppingSprite->setPosition(getContentSize().width, 0);
    addChild(toppingSprite);
}

// Takes the plain frame name and adds the sauce ending by the same rule as init(), so callers must
// not add it themselves.
void ToppingContainer::setContainerFrame(std::string frameName) {
    if (usesSauceBin(toppingId)) frameName += tcd::kSauceSuffix;
    setSpriteFrame(frameName);
}

void ToppingContainer::refreshAmount() {
    if (amountBars.empty() || !toppingSprite) return;
    GameManager* manager = GameManager::getInstance();
    // Asked by id and not through usesSauceBin(): cheese in a sauce bin is still measured against
    // the smaller capacity.
    const bool sauce = toppingId == ToppingInfo::kTomatoSauce || toppingId == ToppingInfo::kPestoSauce;
    const int segment = (sauce ? tcd::kSauceCapacity : tcd::kToppingCapacity) / kBarSegments;
    const int stock = ToppingStock::amount(*PlayerProfile::getInstance(), toppingId);
    // Rounds up, so the last unit in stock still lights a segment. With 96 units to a segment, a
    // stock of 1 or 96 lights one and 97 lights two. Stock above the capacity gives more than
    // there are segments, and the loop below then simply lights them all.
    const int lit = stock > 0 ? (stock + segment - 1) / segment : 0;

    engine::Color3B color = tcd::kStockLow;
    if (lit > 0) {
        // Brings back what hideContents() may have hidden.
        toppingSprite->setVisible(true);
        amountBarBase_->setVisible(true);
        if (lit > 5) color = tcd::kStockHigh;
        else if (lit >= 3) color = tcd::kStockMid;
    } else if (!PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(toppingId) ||
               manager->getToppingById(toppingId).stockLimited) {
        // A locked topping, or one with limited stock, shows an empty bar, closes its bin and
        // reports that it ran out. This happens on every refresh while the stock is zero, so the
        // callback must cope with repeated reports.
        amountBarBase_->setVisible(true);
        closeContainer();
        if (onAction) onAction(this, ContainerAction::ToppingRanOut);
    } else {
        // An unlocked topping without a stock limit can be used at zero stock, so an empty bar
        // would mislead.
        amountBarBase_->setVisible(false);
    }
    for (int i = 0; i < static_cast<int>(amountBars.size()); ++i) {
        amountBars[i]->setVisible(i < lit);
        if (i < lit) amountBars[i]->setColor(color);
    }
}

void ToppingContainer::openContainer() {
    if (!toppingSprite) return;
    // Kept even when no lids exist yet: showLid() reads it later to place new lids open or closed.
    lidOpen = true;
    // A heap frame the sheet lacks is left out of the loop rather than shown as a hole.
    std::vector<engine::SpriteFrame*> loopFrames;
    for (int number = tcd::kFirstLoopFrame; number <= tcd::kLastLoopFrame; ++number)
        if (engine::SpriteFrame* frame = heapFrame(number)) loopFrames.push_back(frame);

    float wait = 0.0f;
    if (lidClip && lidClip->isVisible()) {
        slideLids(true, lidDuration, 0.0f);
        // The heap starts moving once a pair of lids is fully open. A single lid takes twice as
        // long, so it is then halfway.
        wait = lidDuration;
    }
    // The animation and the frame are used only when the callbacks run, after this method has
    // returned; the counted references captured there keep them alive until then.
    engine::RefPtr<engine::Animation> loop(
        engine::Animation::createWithSpriteFrames(loopFrames, tcd::kHeapFrameSeconds, 1));
    engine::RefPtr<engine::SpriteFrame> second(heapFrame(2));
    toppingSprite->stopAllActions();
    toppingSprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFuncN::create([second](engine::Node* heap) {
            if (second) static_cast<engine::Sprite*>(heap)->setSpriteFrame(second.get());
        }),
        engine::DelayTime::create(tcd::kHeapFrameSeconds), engine::CallFuncN::create([loop](engine::Node* heap) {
            // The endless loop is started from a callback because it never finishes and so cannot
            // be a step of the sequence. With no loop frames the heap stays on frame 2.
            if (!loop->getFrames().empty())
                heap->runAction(engine::RepeatForever::create(engine::Animate::create(loop.get())));
        }),
        nullptr));
}

void ToppingContainer::closeContainer() {
    lidOpen = false;
    if (toppingSprite) {
        // Ends the endless loop and any opening still in progress; otherwise they would keep
        // changing the frame while the heap settles through 2 to 1.
        toppingSprite->stopAllActions();
        // The lids wait 0.2 seconds, as long as frame 2 is shown, so they start to close when the
        // heap comes to rest.
        if (lidClip && lidClip->isVisible()) slideLids(false, lidDuration, tcd::kCloseDelay);
        engine::RefPtr<engine::SpriteFrame> second(heapFrame(2));
        engine::RefPtr<engine::SpriteFrame> first(heapFrame(1));
        toppingSprite->runAction(engine::Sequence::create(
            engine::CallFuncN::create([second](engine::Node* heap) {
                if (second) static_cast<engine::Sprite*>(heap)->setSpriteFrame(second.get());
            }),
            engine::DelayTime::create(tcd::kHeapFrameSeconds), engine::CallFuncN::create([first](engine::Node* heap) {
                if (first) static_cast<engine::Sprite*>(heap)->setSpriteFrame(first.get());
            }),
            nullptr));
    }
    hideNameLabel();
}

// Slides the lids from wherever they are, so a move can be reversed halfway. A pair parts to the
// left and right edges and a single lid leaves to the right. On a bin 200 wide each lid of a pair
// goes from 100 to 0 or 200, while a single one goes from 100 to 300: twice the way in twice the
// time, hence the same speed.
void ToppingContainer::slideLids(bool open, float duration, float delay) {
    const engine::Size bin = getContentSize();
    const bool pair = lids.size() == 2;
    for (size_t i = 0; i < lids.size(); ++i) {
        engine::Sprite* lid = lids[i];
        lid->stopAllActions();
        engine::Vec2 target(0.5f * bin.width, 0.5f * bin.height);
        float seconds = pair ? duration : 2.0f * duration;
        if (open) target.x = pair ? (i == 0 ? 0.0f : bin.width) : 1.5f * bin.width;
        lid->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::MoveTo::create(seconds, target), nullptr));
    }
}

// Uses the same resting places as slideLids(), so the two must be changed together. Slides in
// progress are stopped first, or they would carry the lids on from the new place.
void ToppingContainer::placeLidsInstantly() {
    const engine::Size bin = getContentSize();
    const bool pair = lids.size() == 2;
    for (size_t i = 0; i < lids.size(); ++i) {
        engine::Sprite* lid = lids[i];
        lid->stopAllActions();
        engine::Vec2 place(0.5f * bin.width, 0.5f * bin.height);
        if (lidOpen) place.x = pair ? (i == 0 ? 0.0f : bin.width) : 1.5f * bin.width;
        lid->setPosition(place);
    }
}

void ToppingContainer::showLid() {
    const engine::Size bin = getContentSize();
    // The lids are built on the first call only and kept; later calls just show them and put them
    // where lidOpen says.
    if (!lidClip) {
        const bool single = usesSauceBin(toppingId);
        const std::string code = tcd::toppingCode(toppingId);
        engine::Sprite* stencil = engine::Sprite::create();
        const float window = single ? tcd::kSingleLidWindow : tcd::kPairLidWindow;
        // An empty sprite is stretched to the window's size to serve as the mask. On a bin 200
        // wide the window is 168 for a single lid and 158 for a pair, which hides 16 or 21 at each
        // side.
        stencil->setTextureRect(engine::Rect(0, 0, window * bin.width, bin.height));
        stencil->setPosition(0.5f * bin.width, tcd::kLidWindowY * bin.height);
        lidClip = engine::ClippingNode::create(stencil);
        lidClip->setContentSize(bin);
        addChild(lidClip);
        const engine::Vec2 centre(0.5f * bin.width, 0.5f * bin.height);
        if (single) {
            engine::Sprite* lid = engine::Sprite::createWithSpriteFrameName("container_lid_sauce");
            lid->setPosition(centre);
            engine::Sprite* label = engine::Sprite::createWithSpriteFrameName("lid_label_" + code);
            label->setPosition(tcd::kSingleLabelX * bin.width, tcd::kLidLabelY * bin.height);
            // The label is a child of the lid, so it slides along and is clipped with it.
            lid->addChild(label);
            lidClip->addChild(lid);
            lids.push_back(lid);
        } else {
            engine::Sprite* left = engine::Sprite::createWithSpriteFrameName("container_lid_left");
            engine::Sprite* right = engine::Sprite::createWithSpriteFrameName("container_lid_right");
            left->setPosition(centre);
            right->setPosition(centre);
            engine::Sprite* label = nullptr;
            // Cheese has a lid label of its own; other toppings in a bin with two lids show their
            // first piece picture, slightly reduced.
            if (toppingId == ToppingInfo::kCheese) {
                label = engine::Sprite::createWithSpriteFrameName("lid_label_" + code);
            } else {
                label = engine::Sprite::createWithSpriteFrameName("Toppings/" + code + "1");
                label->setScale(tcd::kLidIconScale);
            }
            label->setPosition(tcd::kPairLabelX * bin.width, tcd::kLidLabelY * bin.height);
            left->addChild(label);
            lidClip->addChild(left);
            lidClip->addChild(right);
            // The left lid must come first: slideLids() and placeLidsInstantly() send index 0 to
            // the left, and the count of two tells them this is a pair.
            lids.push_back(left);
            lids.push_back(right);
        }
    }
    lidClip->setVisible(true);
    placeLidsInstantly();
}

void ToppingContainer::showNameLabel() {
    // The text and font are settled when the tag is first built; later calls only show it again.
    // If the label cannot be created, the next call tries once more.
    if (!nameLabel) {
        const engine::Size bin = getContentSize();
        nameLabel =
            AdvLabel::create(getFontName(getGameLanguageCode(false), false),
                             OrderWords::toppingName(toppingId, false, false, false), engine::TextHAlignment::CENTER);
        if (!nameLabel) return;
        nameLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
        nameLabel->setPosition(0.5f * bin.width, 0);
        nameLabel->setDimensions(bin.width, 0);
        nameLabel->setAlignment(engine::TextHAlignment::CENTER);
        nameLabel->enableWrap(false);
        nameLabel->setOverflow(engine::Label::Overflow::SHRINK);
        // One size for every bin's tag (a short name is not drawn larger than a long one), and a dark edge so
        // the white letters read over a pale topping such as cheese.
        nameLabel->setFontSize(0.15f * bin.width);
        nameLabel->enableOutline(engine::Color4B(79, 23, 29, 255), 2);
        addChild(nameLabel);
    }
    nameLabel->setVisible(true);
}

void ToppingContainer::hideNameLabel() {
    if (nameLabel) nameLabel->setVisible(false);
}

void ToppingContainer::setEditMode(bool on, bool canRemove) {
    // Nothing is refreshed while the mode stays the same, so a new canRemove or a changed topping
    // takes effect only after the mode is switched off and on again.
    if (on == editMode) return;
    editMode = on;
    // Cheese and tomato sauce keep their bins and get neither button. Of the others, an empty bin
    // offers adding and a filled one removing, never both.
    const bool fixedBin = toppingId == ToppingInfo::kCheese || toppingId == ToppingInfo::kTomatoSauce;
    const bool empty = toppingId == ToppingInfo::kNoTopping;
    if (addButton) addButton->setVisible(on && !fixedBin && empty);
    if (removeButton) removeButton->setVisible(on && !fixedBin && !empty && canRemove);
}

// The bin, its heap and its name tag get rising values of their own, so that they keep their order
// among themselves while lifted above the rest. Zero returns them to the ordinary drawing order.
void ToppingContainer::setOnTop(bool on) {
    setGlobalZOrder(on ? 1.0f : 0.0f);
    if (toppingSprite) toppingSprite->setGlobalZOrder(on ? 2.0f : 0.0f);
    if (nameLabel) nameLabel->setGlobalZOrder(on ? 3.0f : 0.0f);
}

void ToppingContainer::setGridPosition(int column, int row) {
    gridColumn = column;
    gridRow = row;
    // An empty rectangle marks the touch area as unknown, so getTouchRect() measures it again at
    // the bin's new place.
    touchRect = engine::Rect();
}

bool ToppingContainer::hitTest(const engine::Vec2& worldPoint) {
    if (toppingId == ToppingInfo::kNoTopping || !getParent()) return false;
    // The touch area is a bounding box in the parent's coordinates, so the point is converted into
    // the parent's space, not the bin's own. That is why a bin without a parent cannot be hit.
    return getTouchRect().containsPoint(getParent()->convertToNodeSpace(worldPoint));
}

engine::Rect ToppingContainer::getTouchRect() {
    // Measured on first use and then kept. A bin that is moved or resized afterwards keeps its old
    // touch area until setGridPosition() clears it.
    if (touchRect.equals(engine::Rect())) touchRect = getBoundingBox();
    return touchRect;
}

// Lasts until refreshAmount() finds stock again and shows both.
void ToppingContainer::hideContents() {
    if (toppingSprite) toppingSprite->setVisible(false);
    if (amountBarBase_) amountBarBase_->setVisible(false);
}

bool ToppingContainer::isContentShown() const {
    // A bin made without the amount bar has no segments and so always answers false, even when its
    // heap is visible.
    return toppingSprite && toppingSprite->isVisible() && !amountBars.empty() && amountBarBase_ &&
           amountBarBase_->isVisible();
}

// No member keeps the shade, so this is meant to run once per bin; another call would lay a second
// shade over the first and darken it further.
void ToppingContainer::showLockOverlay() {
    const engine::Size bin = getContentSize();
    const float width = tcd::kBodyWidth * bin.width;
    const float height = tcd::kBodyHeight * bin.height;
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, tcd::kLockShade), width, height);
    shade->setPosition(tcd::kBodyLeft * bin.width, tcd::kBodyBottom * bin.height);
    engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("ui/unlock01");
    // Placed in the shade's coordinates, not the bin's: on a shade of 116 by 88 the lock sits at
    // (58, 51), a little above the middle.
    lock->setPosition(0.5f * width, tcd::kLockIconY * height);
    shade->addChild(lock);
    addChild(shade);
}
