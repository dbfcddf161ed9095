#pragma once
// The counter's HUD: the day panel with the sun meter, the clock and its AM/PM mark, the happiness panel with the
// customer's patience, the money and gem meters, the right-hand column (menu button, event arrows, tablet
// button), the order ticket, the drawer's Close tab and the event columns; and what the kitchen shows over the
// counter (its banner, the extra meters, the red arrow). The counter owns one for its life and builds it once; the
// HUD adds its nodes to the counter and calls back through the actions it is handed for what its buttons do.
// The node pointers are the counter's to place things beside (the ring box, the tutorial's cut-outs).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine
class AdvButton;
class CoinMeter;
class CounterEventButtonLayer;
class MoneyMeter;
class SocialAvatarViewItem;
class WinterCandyMeter;

class CounterHud {
public:
    // The child tag of the notification badges on HUD buttons.
    static constexpr int kBadgeTag = 42;

    // What the HUD's buttons do.
    struct Actions {
        std::function<void()> openMenu;
        std::function<void()> openTablet;
        std::function<void()> showTicket;
        std::function<void()> closeDrawer;
        // The gem meter's add button was pressed.
        std::function<void()> gemMeterPressed;
        // The event column beside the HUD (may return null).
        std::function<CounterEventButtonLayer*()> makeEventRow;
    };

    // Builds the HUD on `counter` for `day`: the panels, the meters (`saleBadge` marks the gem meter with an unseen
    // sale), the right-hand column (the tablet button from day 2, in the tablet case `tabletFolder`), the ticket,
    // the drawer tab and the event column with its buttons in their order.
    void build(engine::Node* counter, int day, bool saleBadge, const std::string& tabletFolder, const Actions& actions);
    // The drawer-edge event column, shown only while the kitchen is open; once.
    void buildDrawerColumn(int z);

    // ---- the clock ----
    // The sun meter and the clock for the remaining part `r` of the day (clamped by the caller); `clockText` is the
    // clock's text without its AM/PM mark.
    void showSunAndClock(float r, const std::string& clockText);
    void placeMeridiemLabel();
    // The AM/PM mark; `twentyFourHours` leaves it empty.
    void setClockMeridiem(bool pm, bool twentyFourHours);
    // The last hour blinks forever; the end of the day blinks twice, fast.
    void blinkClock(bool finalBlink);
    void stopClockBlink();

    // ---- meters and badges ----
    void refreshMeters();
    void refreshMoneyMeter();
    // The menu button's badge.
    void showMenuBadge(bool shown);
    // The tablet button in the tablet case `folder`, and its wiggle and badge while there is `news`.
    void reloadTabletButton(const std::string& folder);
    void showTabletNews(bool news);
    // Hides the gem meter's sale badge; true when it was showing.
    bool dismissSaleBadge();
    engine::Vec2 gemMeterPosition() const;
    engine::Vec2 moneyMeterPosition() const;
    engine::Vec2 seasonalMeterPosition() const;

    // ---- the right-hand column and the event columns ----
    void openEvents();
    void closeEvents();
    // Shows the event column and the arrow that closes it when it holds more than one visible button.
    void refreshEventButtons();
    // Adds a button to the event column through `add`, lays the column out again and shows it; false (nothing
    // done) without a column.
    bool addToEventColumn(const std::function<void(CounterEventButtonLayer&)>& add);
    void refreshEventArrows();
    // Lines up the visible right-hand buttons from the right edge (or the safe area's), right to left.
    void layoutRightButtons();
    // The drawer-edge column fades over the first sixth of the drawer's width as the kitchen at `kitchenX` slides in.
    void fadeDrawerColumn(float kitchenX, float drawerWidth);
    void showDrawerColumn(bool shown);

    // ---- shown and hidden ----
    // Hides the HUD for a clean picture (each node remembers in its tag whether it was visible) or restores it.
    void setVisibleForPhoto(bool visible);
    // The kitchen's tutorial steps hide and restore the HUD; once each way.
    void setShownForKitchen(bool shown);
    bool isShownForKitchen() const { return shown_; }
    // The kitchen's banner: at the kitchen wall while the kitchen is open, else at the bottom.
    void showDialogBanner(const std::string& text, bool inKitchen);
    void hideDialogBanner();
    // A second money or gem meter over the HUD's own, above the kitchen; the red arrow points at the money one.
    void showExtraMoneyMeter();
    void showExtraCoinMeter();
    void hideExtraMoneyMeter();
    void hideExtraCoinMeter();
    void showRedArrow();
    void hideRedArrow();
    // The quit question on Escape: a second Escape answers "Resume"; "Quit" runs `onQuit`.
    void askToQuit(const std::function<void()>& onQuit);
    // The player's own portrait at the top-left corner (or the safe area's), made on first use with `avatar`;
    // a tap runs `onTap`.
    void showAvatarButton(const std::string& avatar, const std::function<void()>& onTap);
    // The "Kitchen" button in the drawer tab's place, which posts "kitchen_preparation": checked four times a
    // second, it shows while `mayShow` holds, the HUD is shown and no order ticket is up.
    void addKitchenButton(const std::function<bool()>& mayShow);
    // Flies `amount` gems from `position` (in `from`'s space) into the gem meter.
    void playGemGain(engine::Node* from, int amount, const engine::Vec2& position);
    // The accepted delivery is due soon: a banner at the bottom for 4.6 s, under `tag` while it shows; a touch on
    // it closes it early.
    void showDeliveryReminder(int tag);

    // ---- the nodes ----
    engine::Sprite* dayPanel = nullptr;
    engine::Sprite* happinessPanel = nullptr;
    engine::Sprite* happinessFace = nullptr;
    engine::Label* dayLabel = nullptr;
    engine::Label* clockLabel = nullptr;
    engine::Label* meridiemLabel = nullptr;
    engine::Label* patienceLabel = nullptr;
    engine::ProgressTimer* sunMeter = nullptr;
    MoneyMeter* moneyMeter = nullptr;
    CoinMeter* gemMeter = nullptr;
    WinterCandyMeter* seasonalMeter = nullptr;
    AdvButton* menuButton = nullptr;
    AdvButton* openEventsArrow = nullptr;
    AdvButton* closeEventsArrow = nullptr;
    AdvButton* tabletButton = nullptr;
    AdvButton* orderTicket = nullptr;
    AdvButton* drawerTab = nullptr;
    engine::Node* topButtonBar = nullptr;
    CounterEventButtonLayer* eventButtons = nullptr;
    CounterEventButtonLayer* drawerEventButtons = nullptr;
    // The nodes the photo and the kitchen's tutorial steps hide and restore, and the right-hand column of
    // buttons below the menu button, top to bottom.
    std::vector<engine::Node*> nodes;
    std::vector<engine::Node*> rightButtons;
    SocialAvatarViewItem* avatarButton = nullptr;

private:
    void buildDayPanel(int day);
    void buildHappinessPanel();
    void buildRightButtons(int day, bool saleBadge, const std::string& tabletFolder);

    engine::Node* counter_ = nullptr;
    Actions actions_;
    engine::Node* dialogBanner_ = nullptr;
    MoneyMeter* extraMoneyMeter_ = nullptr;
    CoinMeter* extraCoinMeter_ = nullptr;
    engine::Sprite* redArrow_ = nullptr;
    // Whether the kitchen's tutorial steps have left the HUD shown.
    bool shown_ = true;
    // The clock's blink: the last hour blinks forever, the end of the day blinks twice.
    bool clockBlinking_ = false;
};
