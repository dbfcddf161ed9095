/*
 * Builds the avatar editor's tabs and scrolling grids and turns taps into changes of the edited
 * look. A tap on an item runs selectComponent, which settles any preview of a locked item, moves
 * the selection frame and hands the part to AvatarEditState, which updates the figure. A purchase
 * works on the previewed item alone: buyPreviewedItem checks the funds, spends them, then unlocks
 * and selects it. The marks for new items rest on allSeen_, one flag per type, which has to be
 * filled for a tab before its badge is worked out. Selection frames follow the edited look, while
 * check marks follow the look saved in the profile.
 */
#include "social/AvatarSubPanel.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/money/Affordability.h"
#include "game/social/AvatarCatalogue.h"
#include "game/social/AvatarString.h"
#include "game/social/SocialHubRules.h"
#include "social/AvatarCharacter.h"
#include "social/AvatarEditState.h"
#include "social/SocialLayerParts.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MoneyMeter.h"
#include "ui/PopupParts.h"
#include "game/money/Wallet.h"

namespace avatar_sub_panel_detail {

constexpr const char* kPanelFrame = "ui/frames/frame_avatar_menu_tab";
constexpr const char* kBadgeFrame = "ui/mypad_notification";
constexpr const char* kSound = "Audio/Button Forward";
constexpr int kItemsPerRow = 5;
constexpr int kColoursPerRow = 6;
// Parts the first look wears that every player owns, even when the table prices them.
constexpr int32_t kStarterParts[] = {1010, 6012, 6021, 6035};
// Means that no button is selected. It differs from -1 because -1 is the id of the removal item,
// which has a button of its own in some grids.
constexpr int32_t kNone = -2;
constexpr int32_t kDefaultSkinTone = 0;
constexpr int32_t kDefaultHairColour = 1000;

// The stretchable part is a sliver at half the width and 70% of the height, so corners and edges
// keep their shape. For an 800 x 560 frame it starts at (399.2, 391.44) and measures 1.6 x 1.12.
engine::Rect capInsets(const engine::Size& frame) {
    return engine::Rect(0.499f * frame.width, 0.699f * frame.height, 0.002f * frame.width, 0.002f * frame.height);
}

// Returns nullptr when the sprite can't be made, and both callers then go on with a plain node.
// The anchor at zero lets the body cover its parent from the lower left corner.
engine::ui::Scale9Sprite* tabBody(int tab, const engine::Size& size) {
    const std::string frame = std::string("avatar_menu/tab_body_") + social_hub::tabName(tab);
    engine::ui::Scale9Sprite* body =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, capInsets(social_parts::frameSize(frame, size)));
    if (!body) return nullptr;
    body->setPreferredSize(size);
    body->setAnchorPoint(engine::Vec2::ZERO);
    return body;
}

// An item whose preview picture is not in the frame cache gets the hair_color_000 picture, so its
// button still has an icon.
std::string previewFrame(const std::string& sprite) {
    const std::string frame = "avatar_menu/item_preview/" + sprite + "_preview";
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) return frame;
    return "avatar_menu/item_preview/hair_color_000_preview";
}

}  // namespace avatar_sub_panel_detail

AvatarSubPanel* AvatarSubPanel::create() { return engine::createAndInit<AvatarSubPanel>(); }

bool AvatarSubPanel::init(float width, float height, AvatarCharacter* figure, CoinMeter* gemMeter,
                          MoneyMeter* moneyMeter, engine::Node* outerBadge, bool firstVisit) {
    namespace d = avatar_sub_panel_detail;
    figure_ = figure;
    gemMeter_ = gemMeter;
    moneyMeter_ = moneyMeter;
    outerBadge_ = outerBadge;
    firstVisit_ = firstVisit;
    setName("avatar_panel");
    panelSize_ = social_parts::frameSize(d::kPanelFrame, engine::Size(800, 560));
    setContentSize(panelSize_);
    // The smaller ratio keeps the proportions and fits both sides: an 800 x 560 panel given 400 x
    // 420 compares 0.5 with 0.75 and is scaled by 0.5. All layout below uses the unscaled
    // panelSize_.
    setScale(std::min(width / panelSize_.width, height / panelSize_.height));
    panelFrame_ = d::tabBody(0, panelSize_);
    if (panelFrame_) addChild(panelFrame_);
    engine::Node* holder = panelFrame_ ? static_cast<engine::Node*>(panelFrame_.get()) : this;

    // The first look's parts are the player's own even where the table prices them.
    if (figure_) {
        // This has to run before the grids are built, because buildItemPanel asks isLocked for
        // each item once and adds a price button on the answer. Worn parts that are neither
        // unlocked nor in the starter list stay as they are.
        for (int32_t slot = 0; slot <= AvatarComponentInfo::FacialHairSlot; ++slot) {
            const AvatarComponentInfo* worn = figure_->getComponent(slot);
            if (!worn || PlayerProfile::getInstance()->isAvatarItemUnlocked(*worn)) continue;
            if (std::find(std::begin(d::kStarterParts), std::end(d::kStarterParts), worn->id) !=
                std::end(d::kStarterParts))
                social_hub::unlockBought(*worn);
        }
    }
    // A tab with one type uses that type's grid as its panel. A tab with several gets an empty
    // node holding one grid and one sub tab button per type, so hiding the node hides them
    // together.
    for (int tab = 0; tab < social_hub::kTabCount; ++tab) {
        const std::vector<int32_t>& types = social_hub::typesOfTab(tab);
        if (types.size() == 1) {
            tabPanels_[tab] = buildItemPanel(tab, types.front(), holder);
        } else {
            engine::Node* node = engine::Node::create();
            node->setContentSize(panelSize_);
            node->setAnchorPoint(engine::Vec2::ZERO);
            node->setName(std::string("tab_") + social_hub::tabName(tab));
            holder->addChild(node);
            tabPanels_[tab] = node;
            for (size_t i = 0; i < types.size(); ++i) {
                const int32_t type = types[i];
                subPanels_[type] = social_hub::isColourType(type) ? buildColourPanel(tab, type, node)
                                                                  : buildItemPanel(tab, type, node);
                createSubTabButton(static_cast<int>(i), tab, type, node);
            }
        }
        // Fills allSeen_ for the single type before createTabButton reads it through hasNewInTab.
        // For tabs with several types, createSubTabButton has already done this.
        if (types.size() == 1) refreshSubTabBadge(types.front());
        createTabButton(tab, tab);
    }
    // Needs the finished grids, since it looks up item buttons to place the marks and frames.
    refreshCheckMarks();
    // Opens each tab of several types on its first one. selectTab leaves this choice alone when
    // only the main tab changes, so a tab comes back on the sub tab last used.
    for (int tab = 0; tab < social_hub::kTabCount; ++tab) {
        const std::vector<int32_t>& types = social_hub::typesOfTab(tab);
        if (types.size() < 2) continue;
        for (size_t i = 0; i < types.size(); ++i) {
            if (AdvButton* button = getSubTabButton(types[i])) button->setSelected(i == 0);
            if (subPanels_.count(types[i])) subPanels_[types[i]]->setVisible(i == 0);
        }
    }
    for (auto& [tab, panel] : tabPanels_) panel->setVisible(tab == currentTab_);
    for (auto& [tab, button] : tabButtons_) button->setSelected(tab == currentTab_);
    // Worked out again at the end, when the flags of all tabs have been gathered; createTabButton
    // may have set this badge while later tabs were still to be built.
    if (outerBadge_) outerBadge_->setVisible(hasNewInTab(social_hub::kAnyTab));
    return true;
}

// Makes the shared shell of a grid: body, title and scroll view. It returns the panel and hands
// back through the two pointers the node that takes the buttons and the inner height, which
// callers need because they place rows downwards from the top.
engine::Node* AvatarSubPanel::buildGridFrame(int tab, engine::Node* parent, engine::Node** scrollInner,
                                             float* innerHeight, size_t count, int perRow, float rowHeight,
                                             float extra) {
    engine::ui::Scale9Sprite* frame = avatar_sub_panel_detail::tabBody(tab, panelSize_);
    engine::Node* panel = frame ? static_cast<engine::Node*>(frame) : engine::Node::create();
    panel->setContentSize(panelSize_);
    parent->addChild(panel);
    const float fw = panelSize_.width, fh = panelSize_.height;
    AdvLabel* title = AdvLabel::create(
        popup_parts::regularFont(),
        CSVManager::getInstance()->getMiscLine(std::string("avatar_category_") + social_hub::tabName(tab)),
        engine::TextHAlignment::CENTER);
    if (title) {
        title->setColor(social_parts::textColour());
        title->setFontSize(0.08f * fh);
        title->setOverflow(engine::Label::Overflow::SHRINK);
        title->setDimensions(fw, 0.16f * fh);
        title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(0.5f * fw, fh);
        panel->addChild(title, 1);
    }
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceEnabled(true);
    scroll->setContentSize(engine::Size(fw, 0.84f * fh));
    scroll->setAnchorPoint(engine::Vec2(0, 1));
    scroll->setPosition(engine::Vec2(0, 0.88f * fh));
    // Rounds up to whole rows: 11 items at 5 per row give 10 / 5 + 1 = 3. Zero is handled apart
    // because count is unsigned and count - 1 would wrap. The inner height never drops below the
    // view's own 0.84 of the panel, so a short grid still starts at the top. With item rows of
    // 0.299, two rows (0.598) are raised to 0.84, while three (0.897) scroll.
    const int rows = count == 0 ? 1 : static_cast<int>((count - 1) / perRow + 1);
    *innerHeight = std::max(rows * rowHeight + extra, 0.84f * fh);
    scroll->setInnerContainerSize(engine::Size(fw, *innerHeight));
    panel->addChild(scroll, 1);
    *scrollInner = scroll;
    return panel;
}

engine::Node* AvatarSubPanel::buildItemPanel(int tab, int32_t type, engine::Node* parent) {
    namespace d = avatar_sub_panel_detail;
    std::vector<AvatarComponentInfo> items = getAvailableAvatarComponents(type);
    // The removal item goes first and carries the type as its slot, so that selectComponent knows
    // which slot to empty when it sees id -1.
    if (social_hub::offersRemovalItem(type)) {
        AvatarComponentInfo removal;
        removal.id = -1;
        removal.slot = type;
        items.insert(items.begin(), removal);
    }
    engine::Node* scroll = nullptr;
    float innerHeight = 0;
    engine::Node* panel = buildGridFrame(tab, parent, &scroll, &innerHeight, items.size(), d::kItemsPerRow,
                                         0.299f * panelSize_.height, 0);
    panel->setName(std::string("grid_") + social_hub::typeName(type));
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (size_t k = 0; k < items.size(); ++k) {
        const AvatarComponentInfo item = items[k];
        const std::string frame = item.id == -1 ? "avatar_menu/object_frame_remove" : "avatar_menu/object_frame";
        AdvButton* button = AdvButton::create(frame, frame, frame);
        // An item whose button can't be made leaves its place empty, since positions come from k.
        // It also gets no entry in itemButtons_, so getItemButton treats it as not offered.
        if (!button) continue;
        button->setName("item_" + std::to_string(item.id));
        button->setClickSound(d::kSound, 1.0f);
        // The chosen item keeps its picture: a button shows its selected icon while selected.
        if (!item.spriteName.empty())
            button->setIcon(d::previewFrame(item.spriteName), d::previewFrame(item.spriteName));
        button->setClickCallback(social_parts::onRelease([this, item] { selectComponent(item, false); }));
        const engine::Size size = button->getContentSize();
        // Column is k % 5 and row is k / 5, with 1.15 button sizes from one to the next. Item 7
        // lands in column 2, row 1: x is 2.95 widths and y is 1.8 heights below the inner top.
        // Height is measured from the bottom, hence the subtraction.
        button->setPosition(
            engine::Vec2(0.65f * size.width + 1.15f * size.width * (k % d::kItemsPerRow),
                         innerHeight - 0.65f * size.height - 1.15f * size.height * (k / d::kItemsPerRow)));
        scroll->addChild(button);
        itemButtons_[type][item.id] = button;
        items_[type][item.id] = item;
        if (item.id != -1 && social_hub::isLocked(item)) {
            AdvButton* price =
                AdvButton::create("avatar_menu/purchase_button_long", "avatar_menu/purchase_button_long_pressed",
                                  "avatar_menu/purchase_button_long");
            if (price) {
                const social_hub::PriceTag tag = social_hub::priceTagOf(item.price);
                price->setName("price");
                price->setScale9Enabled(true);
                price->setContentSize(engine::Size(size.width, price->getContentSize().height));
                price->setAnchorPoint(engine::Vec2::ZERO);
                price->setPosition(engine::Vec2::ZERO);
                price->setTitle(std::to_string(tag.amount), popup_parts::regularFont(), 0.8f,
                                social_parts::captionColour(), social_parts::captionColour(), 0.6f, 0.9f);
                price->setIcon(tag.gems ? "ui/gem_icon" : "ui/money_icon");
                price->setIconScale(0.9f);
                price->placeIconAtLeft();
                price->setClickSound(d::kSound, 1.0f);
                // The price does the same as the item under it: it selects the item and spends
                // nothing. Payment happens only in buyPreviewedItem.
                price->setClickCallback(social_parts::onRelease([this, item] { selectComponent(item, false); }));
                button->addChild(price, 2);
                // Kept by type and id so that unlockPreviewedItem can take the price off once the
                // item is paid for.
                priceButtons_[type][item.id] = price;
            }
        }
        engine::Sprite* badge = addNewBadge(button);
        if (badge) {
            // The badge is set once here from the profile. It goes out when the item is selected,
            // or when the player leaves the type after its new items were shown.
            badge->setVisible(!firstVisit_ && !profile->isAvatarItemSeen(item.id));
            itemBadges_[type][item.id] = badge;
        }
    }
    // Each grid has one selection frame and one check mark, which are moved to the button
    // concerned instead of being made per button. They start hidden until markSelected and
    // refreshCheckMark find a button for them. Layer 3 puts them above the buttons.
    for (auto* map : {&selectionFrames_, &checkMarks_}) {
        const char* frame =
            map == &selectionFrames_ ? "avatar_menu/frame_avatar_selection" : "avatar_menu/edit_page_check_mark";
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) continue;
        sprite->setVisible(false);
        scroll->addChild(sprite, 3);
        (*map)[type] = sprite;
    }
    return panel;
}

// Works like buildItemPanel, but colours have no price, no removal item and no separate icon: the
// preview picture is the button itself. Buttons are stored under the colour's id in the same maps,
// so markSelected and the badge code serve both kinds of grid.
engine::Node* AvatarSubPanel::buildColourPanel(int tab, int32_t type, engine::Node* parent) {
    namespace d = avatar_sub_panel_detail;
    const std::vector<AvatarColor> colours = getAvatarColoursOfType(type);
    engine::Node* scroll = nullptr;
    float innerHeight = 0;
    const float ph = panelSize_.height;
    // A row takes 0.2415 of the panel height, with 0.1219 added once. Two rows (0.6049) fit the
    // view of 0.84, and three rows (0.8464) just begin to scroll.
    engine::Node* panel = buildGridFrame(tab, parent, &scroll, &innerHeight, colours.size(), d::kColoursPerRow,
                                         0.21f * 1.15f * ph, 0.106f * 1.15f * ph);
    panel->setName(std::string("grid_") + social_hub::typeName(type));
    for (size_t k = 0; k < colours.size(); ++k) {
        const AvatarColor colour = colours[k];
        const std::string frame = "avatar_menu/item_preview/" + colour.previewName + "_preview";
        AdvButton* button = AdvButton::create(frame, frame, frame);
        if (!button) continue;
        button->setName("colour_" + std::to_string(colour.id));
        button->setClickSound(d::kSound, 1.0f);
        button->setClickCallback(social_parts::onRelease([this, type, colour] { selectColour(type, colour.id); }));
        const engine::Size size = button->getContentSize();
        button->setPosition(
            engine::Vec2(0.65f * size.width + 1.15f * size.width * (k % d::kColoursPerRow),
                         innerHeight - 0.65f * size.height - 1.15f * size.height * (k / d::kColoursPerRow)));
        scroll->addChild(button);
        itemButtons_[type][colour.id] = button;
        if (engine::Sprite* badge = addNewBadge(button)) {
            badge->setVisible(!firstVisit_ && !PlayerProfile::getInstance()->isAvatarColorSeen(colour.id));
            itemBadges_[type][colour.id] = badge;
        }
    }
    for (auto* map : {&selectionFrames_, &checkMarks_}) {
        const char* frame =
            map == &selectionFrames_ ? "avatar_menu/frame_avatar_selection" : "avatar_menu/edit_page_check_mark";
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) continue;
        if (map == &selectionFrames_) sprite->setScale(0.83f);
        sprite->setVisible(false);
        scroll->addChild(sprite, 3);
        (*map)[type] = sprite;
    }
    return panel;
}

void AvatarSubPanel::createTabButton(int index, int tab) {
    namespace d = avatar_sub_panel_detail;
    const std::string name = social_hub::tabName(tab);
    AdvButton* button =
        AdvButton::create("avatar_menu/tab_" + name, "avatar_menu/tab_active", "avatar_menu/tab_active");
    if (!button) return;
    button->setName("tab_button_" + name);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(0.15f * panelSize_.width, 0.15f * panelSize_.height));
    button->setIcon("avatar_menu/" + name + "_category", "avatar_menu/" + name + "_category_active");
    button->setClickSound(d::kSound, 1.0f);
    button->exclusiveSelection = false;
    button->setClickCallback(social_parts::onRelease([this, tab] { selectTab(tab, social_hub::kNoType, false); }));
    const engine::Size size = button->getContentSize();
    // Tabs hang on the right edge, tucked 0.006 of the panel width under it, and run downwards.
    // The step of 0.951 button heights makes neighbours overlap slightly. With buttons 0.15 of the
    // panel high, the first centre is at 0.814 of the height and the second at about 0.671.
    button->setPosition(engine::Vec2(0.994f * panelSize_.width + 0.5f * size.width,
                                     0.889f * panelSize_.height - 0.5f * size.height - index * 0.951f * size.height));
    addChild(button, 2);
    tabButtons_[tab] = button;
    if (engine::Sprite* badge = addNewBadge(button)) {
        tabBadges_[tab] = badge;
        // Reads allSeen_, so refreshSubTabBadge must have run for the types of this tab before the
        // button is created.
        badge->setVisible(hasNewInTab(tab));
    }
}

void AvatarSubPanel::createSubTabButton(int index, int tab, int32_t type, engine::Node* parent) {
    namespace d = avatar_sub_panel_detail;
    const std::string typeName = social_hub::typeName(type);
    AdvButton* button = AdvButton::create(std::string("avatar_menu/sub_tab_") + social_hub::tabName(tab),
                                          "avatar_menu/sub_tab_active", "avatar_menu/sub_tab_active");
    if (!button) return;
    button->setName("sub_tab_" + typeName);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(0.15f * panelSize_.width, 0.15f * panelSize_.height));
    button->setIcon("avatar_menu/" + typeName + "_icon", "avatar_menu/" + typeName + "_icon_active");
    button->setClickSound(d::kSound, 1.0f);
    button->exclusiveSelection = false;
    button->setClickCallback(social_parts::onRelease([this, tab, type] { selectTab(tab, type, false); }));
    const engine::Size size = button->getContentSize();
    // The row hangs below the panel's bottom edge: with the centre 0.44 of a height under it, only
    // 0.06 of the button reaches into the panel.
    button->setPosition(engine::Vec2(0.65f * size.width + index * 0.968f * size.width, -0.44f * size.height));
    parent->addChild(button, 2);
    subTabButtons_[type] = button;
    if (engine::Sprite* badge = addNewBadge(button)) {
        // Starts hidden because refreshSubTabBadge only ever switches this badge on, and it finds
        // the badge through subTabBadges_, so the entry must be stored before the call below.
        badge->setVisible(false);
        subTabBadges_[type] = badge;
    }
    refreshSubTabBadge(type);
}

engine::Sprite* AvatarSubPanel::addNewBadge(engine::Node* button) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(avatar_sub_panel_detail::kBadgeFrame);
    if (!badge) return nullptr;
    badge->setName("new_badge");
    badge->setAnchorPoint(engine::Vec2(1, 1));
    const engine::Size size = button->getContentSize();
    // A quarter of the button's height, never larger than the mark's own picture.
    const float markHeight = badge->getContentSize().height;
    // A mark 40 high on a button 80 high gets min(1, 20 / 40) = 0.5. The test on the height avoids
    // a division by zero.
    if (markHeight > 0) badge->setScale(std::min(1.0f, 0.25f * size.height / markHeight));
    badge->setPosition(0.9f * size.width, 0.9f * size.height);
    button->addChild(badge, 4);
    return badge;
}

// On the first visit every type counts as seen at once, so a new player isn't met by a panel full
// of marks. Otherwise the flag is taken from social_hub. The clothes type gets no sub tab badge
// here, but its flag still counts for the tab and outer badges.
void AvatarSubPanel::refreshSubTabBadge(int32_t type) {
    if (firstVisit_) {
        markTypeSeen(type);
        return;
    }
    allSeen_[type] = social_hub::isTypeAllSeen(type);
    if (!allSeen_[type] && type != AvatarComponentInfo::ClotheSlot && subTabBadges_.count(type))
        subTabBadges_[type]->setVisible(true);
}

// Clears the type's own badge only. The badges on its items stay lit so the player can see what is
// new, until hideCurrentTypeBadges puts them out. The qualified call reaches the free function of
// the same name, not this method.
void AvatarSubPanel::markTypeSeen(int32_t type) {
    social_hub::markTypeSeen(type);
    allSeen_[type] = true;
    if (subTabBadges_.count(type)) subTabBadges_[type]->setVisible(false);
}

// More than a query. With kAnyTab and nothing new left, it also clears the profile's social
// notification. For a single tab with nothing new, it brings the outer badge up to date by calling
// itself with kAnyTab, except for tab 3; that second call returns from the first branch, so the
// recursion is one level deep.
bool AvatarSubPanel::hasNewInTab(int tab) {
    if (tab == social_hub::kAnyTab) {
        for (int t = 0; t < social_hub::kTabCount; ++t)
            for (int32_t type : social_hub::typesOfTab(t))
                if (!allSeen_[type]) return true;
        PlayerProfile::getInstance()->setSocialNotification(false);
        return false;
    }
    for (int32_t type : social_hub::typesOfTab(tab))
        if (!allSeen_[type]) return true;
    if (tab != 3 && outerBadge_) outerBadge_->setVisible(hasNewInTab(social_hub::kAnyTab));
    return false;
}

void AvatarSubPanel::refreshTabBadge(int tab) {
    if (tabBadges_.count(tab)) tabBadges_[tab]->setVisible(hasNewInTab(tab));
}

// currentType_ is the type whose new items are being shown. Resetting it to kNoType makes a second
// call do nothing.
void AvatarSubPanel::hideCurrentTypeBadges() {
    if (currentType_ != social_hub::kNoType)
        for (auto& [id, badge] : itemBadges_[currentType_]) badge->setVisible(false);
    currentType_ = social_hub::kNoType;
}

// Has two modes. With kNoType it switches the main tab and leaves the sub tabs as they were; with
// a type it switches only the sub tab and doesn't touch currentTab_. In both, the badges of the
// type being left go out first unless keepBadges is set, because currentType_ may be replaced
// further down.
void AvatarSubPanel::selectTab(int tab, int32_t subType, bool keepBadges) {
    if (!keepBadges) hideCurrentTypeBadges();
    const std::vector<int32_t>& types = social_hub::typesOfTab(tab);
    if (subType == social_hub::kNoType) {
        currentTab_ = tab;
        for (auto& [t, button] : tabButtons_) button->setSelected(t == tab);
        for (auto& [t, panel] : tabPanels_) panel->setVisible(t == tab);
        int32_t chosen = social_hub::kNoType;
        for (int32_t type : types) {
            // Only a grid the player can now see may be marked as seen. A hidden sub tab with new
            // items keeps its flag and badge until it is opened itself.
            const bool shown = types.size() == 1 || (subPanels_.count(type) && subPanels_[type]->isVisible());
            if (shown && !allSeen_[type]) {
                chosen = type;
                break;
            }
        }
        if (chosen != social_hub::kNoType) {
            currentType_ = chosen;
            // The type has to be marked before the tab badge is refreshed, since hasNewInTab reads
            // the flag set here.
            markTypeSeen(chosen);
            refreshTabBadge(tab);
        }
        return;
    }
    if (!allSeen_[subType]) {
        currentType_ = subType;
        markTypeSeen(subType);
        refreshTabBadge(tab);
    }
    for (int32_t type : types) {
        if (AdvButton* button = getSubTabButton(type)) button->setSelected(type == subType);
        if (subPanels_.count(type)) subPanels_[type]->setVisible(type == subType);
    }
}

// Changes only what the grid shows, not the edited look. An id without a button, such as kNone,
// deselects every button of the type and hides the frame.
void AvatarSubPanel::markSelected(int32_t type, int32_t id) {
    selectedIds_[type] = id;
    for (auto& [itemId, button] : itemButtons_[type]) button->setSelected(itemId == id);
    AdvButton* button = getItemButton(type, id);
    if (selectionFrames_.count(type)) {
        selectionFrames_[type]->setVisible(button != nullptr);
        if (button) selectionFrames_[type]->setPosition(button->getPosition());
    }
}

// There is no separate flag: a preview runs as long as previewedItem_ has a price. Storing a
// default AvatarComponentInfo is therefore how the other methods end it.
bool AvatarSubPanel::isPreviewing() const { return social_hub::isPriced(previewedItem_.price); }

// A silent call only applies the item: it neither starts nor ends a preview and sends no event.
// Restoring a replaced part and resetToFigure rely on that. A call that is not silent first lets
// previewStep decide, from whether the item is locked and whether a preview runs, what happens to
// the old preview.
void AvatarSubPanel::selectComponent(const AvatarComponentInfo& item, bool silent) {
    AvatarEditState* edit = AvatarEditState::getInstance();
    if (!silent) {
        const social_hub::PreviewStep step =
            social_hub::previewStep(item.id != -1 && social_hub::isLocked(item), isPreviewing());
        // The part hidden by the old preview goes back before the new one is read below. If locked
        // hair B covers hair A and locked hair C is tapped, a restoring step puts A back, so
        // replacedItem_ becomes A again and not the unpaid B.
        if (step.restoreReplaced) {
            const AvatarComponentInfo replaced = replacedItem_;
            selectComponent(replaced, true);
        }
        if (step.startPreview) {
            // For an empty slot this is a row with id -1, and restoring it later takes the removal
            // branch at the end of this method.
            replacedItem_ = edit->getComponent(item.slot);
            previewedItem_ = item;
        } else if (step.event == social_hub::PreviewEvent::Disable) {
            previewedItem_ = AvatarComponentInfo();
        }
        if (step.event == social_hub::PreviewEvent::Enable) social_parts::dispatch("ENABLE_AVATAR_UNLOCK_PREVIEW");
        else if (step.event == social_hub::PreviewEvent::Update) social_parts::dispatch("UPDATE_AVATAR_UNLOCK_PREVIEW");
        else if (step.event == social_hub::PreviewEvent::Disable)
            social_parts::dispatch("DISABLE_AVATAR_UNLOCK_PREVIEW");
    }
    if (itemBadges_[item.slot].count(item.id)) itemBadges_[item.slot][item.id]->setVisible(false);
    // A part that has no button in the grid is shown as -1, which selects the removal item where
    // there is one and otherwise nothing.
    markSelected(item.slot, getItemButton(item.slot, item.id) ? item.id : -1);
    if (item.id == -1) edit->removeComponent(item.slot, figure_);
    else edit->setComponent(figure_, item);
}

// A colour travels as a part with just an id and a slot. AvatarEditState stores it beside the real
// parts, and its refreshTints call recolours the figure. No preview step is needed, as colours
// carry no price here.
void AvatarSubPanel::selectColour(int32_t type, int32_t colourId) {
    if (itemBadges_[type].count(colourId)) itemBadges_[type][colourId]->setVisible(false);
    markSelected(type, colourId);
    AvatarComponentInfo colour;
    colour.id = colourId;
    colour.slot = type;
    AvatarEditState::getInstance()->setComponent(figure_, colour);
}

// Reads the saved string of the profile, not the edited look, and moves both the check mark and
// the selection to it.
void AvatarSubPanel::refreshCheckMark(int32_t type) {
    const AvatarComponents saved = AvatarString::parse(PlayerProfile::getInstance()->getAvatarString());
    auto found = saved.find(type);
    int32_t id = found == saved.end() ? -1 : found->second.id;
    // An unknown or missing part falls back to the removal item. Colour grids have none, so they
    // fall back once more: with no hair colour saved, id goes to -1 and then to 1000. If that has
    // no button either, kNone clears the selection and the mark is hidden.
    if (!getItemButton(type, id)) id = -1;
    if (social_hub::isColourType(type) && !getItemButton(type, id))
        id = type == social_hub::kSkinToneType ? avatar_sub_panel_detail::kDefaultSkinTone
                                               : avatar_sub_panel_detail::kDefaultHairColour;
    AdvButton* button = getItemButton(type, id);
    markSelected(type, button ? id : avatar_sub_panel_detail::kNone);
    if (!checkMarks_.count(type)) return;
    checkMarks_[type]->setVisible(button != nullptr);
    if (button) {
        // Puts the mark towards the lower right corner, 0.35 of the button's size from its
        // position.
        const engine::Size size = button->getContentSize();
        checkMarks_[type]->setPosition(button->getPositionX() + 0.35f * size.width,
                                       button->getPositionY() - 0.35f * size.height);
    }
}

void AvatarSubPanel::refreshCheckMarks() {
    // Ears are left out here and in resetToFigure alike. The two colour types are asked for by
    // name after the loop over the parts.
    for (int32_t type = 0; type <= AvatarComponentInfo::FacialHairSlot; ++type)
        if (type != AvatarComponentInfo::EarsSlot) refreshCheckMark(type);
    refreshCheckMark(social_hub::kSkinToneType);
    refreshCheckMark(social_hub::kHairColourType);
}

void AvatarSubPanel::resetToFigure() {
    if (!figure_) return;
    // Parsed into a separate map first, because the calls in the loop change the figure while it
    // is being walked.
    const AvatarComponents worn = AvatarString::parse(figure_->getAvatarString());
    for (const auto& [slot, part] : worn) {
        if (slot == AvatarComponentInfo::EarsSlot) continue;
        if (social_hub::isColourType(slot)) {
            selectColour(slot, part.id);
            continue;
        }
        if (slot > AvatarComponentInfo::FacialHairSlot) continue;
        // The row from the grid is preferred to the parsed one, which is used only for a part the
        // grid doesn't offer.
        auto known = items_[slot].find(part.id);
        AvatarComponentInfo item = known != items_[slot].end() ? known->second : part;
        // Choosing silently: the figure's own parts were bought or are free, and a preview ends below.
        selectComponent(item, true);
    }
    // Both items are emptied before the event goes out, so isPreviewing already answers no to
    // whoever handles it.
    if (isPreviewing()) {
        replacedItem_ = AvatarComponentInfo();
        previewedItem_ = AvatarComponentInfo();
        social_parts::dispatch("DISABLE_AVATAR_UNLOCK_PREVIEW");
    }
    refreshCheckMarks();
    // keepBadges is set, so going back to tab 3 doesn't put out the item badges of the type that
    // was open.
    selectTab(3, social_hub::kNoType, true);
}

// Checks and pays in one currency, chosen by the price tag. When the player can't afford the item,
// it shows a message and returns before anything is spent or unlocked, and the preview goes on.
void AvatarSubPanel::buyPreviewedItem() {
    if (!isPreviewing()) return;
    const social_hub::PriceTag tag = social_hub::priceTagOf(previewedItem_.price);
    if (tag.gems) {
        Price gems{{Price::kGems, static_cast<int32_t>(social_hub::gemCostOf(previewedItem_.price))}};
        if (!Affordability(*PlayerProfile::getInstance()).canAffordGems(gems)) {
            FloatingTextLayer::show(
                I18N::translate("Not enough Zuzuz Gems.",
                                "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
            return;
        }
        Wallet::spendGems(Wallet::Posting::AvatarItem,
                          static_cast<int32_t>(social_hub::gemCostOf(previewedItem_.price)), Wallet::Keep::Permanent);
        if (gemMeter_) gemMeter_->refresh(0);
    } else {
        Price funds{{Price::kFunds, static_cast<int32_t>(social_hub::moneyCostOf(previewedItem_.price))}};
        if (!Affordability(*PlayerProfile::getInstance()).canAffordFunds(funds)) {
            FloatingTextLayer::show(I18N::translate("Not Enough Funds", "Not Enough Funds popup title"));
            return;
        }
        Wallet::spendFunds(Wallet::Posting::AvatarItem,
                           static_cast<int32_t>(social_hub::moneyCostOf(previewedItem_.price)),
                           Wallet::Keep::Permanent);
        if (moneyMeter_) moneyMeter_->refresh(0);
    }
    unlockPreviewedItem();
}

void AvatarSubPanel::unlockPreviewedItem() {
    // A copy is needed, because previewedItem_ is emptied below while the item is still to be
    // selected.
    const AvatarComponentInfo item = previewedItem_;
    social_parts::dispatch("DISABLE_AVATAR_UNLOCK_PREVIEW");
    social_hub::unlockBought(item);
    auto& prices = priceButtons_[item.slot];
    if (auto found = prices.find(item.id); found != prices.end()) {
        // The button leaves the scene before its map entry goes; without the erase, getPriceButton
        // would still return it.
        found->second->removeFromParent();
        prices.erase(found);
    }
    previewedItem_ = AvatarComponentInfo();
    replacedItem_ = AvatarComponentInfo();
    // Runs after the unlock and with no preview left, so the item is judged afresh and stays on
    // the figure instead of being swapped for the part it replaced.
    selectComponent(item, false);
}

engine::Node* AvatarSubPanel::getTabPanel(int tab) const {
    auto found = tabPanels_.find(tab);
    return found == tabPanels_.end() ? nullptr : found->second.get();
}

AdvButton* AvatarSubPanel::getTabButton(int tab) const {
    auto found = tabButtons_.find(tab);
    return found == tabButtons_.end() ? nullptr : found->second.get();
}

AdvButton* AvatarSubPanel::getSubTabButton(int32_t type) const {
    auto found = subTabButtons_.find(type);
    return found == subTabButtons_.end() ? nullptr : found->second.get();
}

// nullptr also serves as the answer to whether a grid offers an id, which selectComponent and
// refreshCheckMark use to choose their fallbacks.
AdvButton* AvatarSubPanel::getItemButton(int32_t type, int32_t id) const {
    auto grid = itemButtons_.find(type);
    if (grid == itemButtons_.end()) return nullptr;
    auto found = grid->second.find(id);
    return found == grid->second.end() ? nullptr : found->second.get();
}

AdvButton* AvatarSubPanel::getPriceButton(int32_t type, int32_t id) const {
    auto grid = priceButtons_.find(type);
    if (grid == priceButtons_.end()) return nullptr;
    auto found = grid->second.find(id);
    return found == grid->second.end() ? nullptr : found->second.get();
}

// Gives kNone for a type that was never marked, so callers can tell it from -1, the removal item
// or a part without a button.
int32_t AvatarSubPanel::getSelectedId(int32_t type) const {
    auto found = selectedIds_.find(type);
    return found == selectedIds_.end() ? avatar_sub_panel_detail::kNone : found->second;
}

// Searches the tab table from the front and returns -1 for a type that belongs to no tab.
int AvatarSubPanel::tabOfType(int32_t type) const {
    for (int tab = 0; tab < social_hub::kTabCount; ++tab)
        for (int32_t t : social_hub::typesOfTab(tab))
            if (t == type) return tab;
    return -1;
}
