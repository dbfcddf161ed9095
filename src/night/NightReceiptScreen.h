#pragma once
// The night's receipt screen: the paper of the day's accounts (NightReceiptPaper) in the middle, the Okay and
// Restart Day buttons, what the end of the reveal books, the confetti of a profitable day, the event icons under
// the menu button and the game-saved notice. The night makes one when its receipt starts and hands it what it
// reads; the screen's state stays the night's, which hides, scrolls and asks about it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "night/NightReceiptPaper.h"

class AdvButton;
class CoinMeter;
class MoneyMeter;
struct DayReceipt;
namespace engine {
class EventCustom;
class EventListenerCustom;
class Node;
namespace ui {
class ScrollView;
}
}  // namespace engine

class NightReceiptScreen {
public:
    // Its node with the paper's view and the Okay and Restart Day buttons, whether the reveal has ended, and the
    // game-saved notice that waits for both the reveal's end and the save's answer.
    struct State {
        engine::Node* node = nullptr;
        engine::ui::ScrollView* view = nullptr;
        AdvButton* okayButton = nullptr;
        AdvButton* restartButton = nullptr;
        bool done = false;
        bool saveReported = false;
        bool savedNoticeShown = false;
        bool saveSucceeded = false;
    };

    // What the night hands over: itself (the screen's parent), the day's receipt and night, its measures, the
    // heads-up buttons the icons and popups stand by, what its buttons do, and how it listens to the game.
    struct Host {
        engine::Node* scene = nullptr;
        const DayReceipt* receipt = nullptr;
        int32_t nightDay = 0;
        float panelSize = 0.0f;
        float nextDayScale = 1.0f;
        float receiptScale = 1.0f;
        engine::Node* menuButton = nullptr;
        CoinMeter* gemMeter = nullptr;
        MoneyMeter* moneyMeter = nullptr;
        std::function<void()> onContinue;
        std::function<void()> onRestart;
        std::function<void(const std::string& set)> openSeasonalTab;
        // A game message the night's menu must be whole for; and a listener the night removes when it goes.
        std::function<void(const std::string& event, const std::function<void(void*)>& handler)> listen;
        std::function<void(engine::EventListenerCustom* listener)> keepListener;
    };

    NightReceiptScreen(Host host, State& state);

    // Builds the screen and listens for the reveal's end and the save's answer.
    void start();
    // A wide button of the night (the receipt's and the menu's), in the night's button scale.
    static AdvButton* makeWideButton(const std::string& normal, const std::string& pressed, const std::string& title,
                                     const std::string& name, float scale);

private:
    using TouchType = engine::ui::Widget::TouchEventType;

    const DayReceipt& receipt() const { return *host_.receipt; }
    void buildView();
    void onAnimationDone();
    void playConfetti();
    void addEventIcons();
    // The summer hub over the night, its View leading to the summer tab.
    void openSummerHub();
    // The time attack's window over the night, from its icon under the menu button.
    void openRecurringEventPopup();
    // "SHOW_GAME_SAVED_MESSAGE": its user data is the save's answer, or null when the save failed.
    void onGameSavedMessage(engine::EventCustom* event);
    void showGameSavedNotice();

    Host host_;
    State& state_;
    NightReceiptPaper paper_;
};
