#pragma once
// The column of event buttons on the right of the counter (the garden, the seasonal events, the extra tip...).
// The counter keeps two of them: one beside the HUD that the arrow buttons slide in and out, and one on the
// kitchen drawer's edge that shows only while the kitchen is open. The layer holds its buttons by id, lays the
// visible ones out from the column's top point downwards and answers whether any of them shows a badge.
//
// Each button has its builder, in a source file of its own (CounterGardenButton.cpp ...): it decides whether
// the button belongs on the counter today, builds it with its badge rule and listener, and does nothing when
// the button is already there. The counter calls the builders in its column order when it is built, and
// again from the story beats that start an event in the middle of a day.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListener;
}

class CounterEventButtonLayer : public engine::Layer {
public:
    // The child tag of a button's notification badge (the counter's badge tag).
    static constexpr int kBadgeTag = 42;
    // The action tag of a running slide, so a new slide of the same button replaces it.
    static constexpr int kSlideActionTag = 999;
    // The room kept between a button and the screen's right edge, as a share of the button's width.
    static constexpr float kEdgeMarginShare = 0.06f;

    static CounterEventButtonLayer* create();
    bool init() override;
    ~CounterEventButtonLayer() override;

    // Puts a button into the column under `id` (replacing one with that id); it joins the layout when visible.
    // An event button whose countdown ends leaves the column, and the buttons below move up.
    void addEventButton(const std::string& id, engine::Node* button);
    // Gives a button of the column its notification badge, hidden, under the badge tag.
    void addHiddenBadge(engine::Node* button) const;
    // Keeps a badge listener of a button until the column goes.
    void keepListener(engine::EventListener* listener);
    // Listens to `eventName` for the button under `id` and runs its badge rule while it is still in the
    // column; the listener goes with the column.
    void listenForBadge(const std::string& eventName, const std::string& id, engine::Node* button,
                        const std::function<void()>& rule);

    // The extra tip booster's countdown with its "+50%" (CounterExtraTipButton.cpp).
    void addExtraTipButton();
    // The Halloween night map's button (CounterHalloweenButton.cpp): while the event runs and has started, or
    // always with `force`; `pulse` draws the eye at once.
    void addHalloweenButton(bool pulse, bool force);
    // The winter festival's button (CounterWinterButton.cpp) once its lesson was seen, or with `force`.
    void addWinterButton(bool force);
    // Chapter 3's RiderId button (CounterOrderUpButton.cpp): through the contest's part of the chapter, or
    // always with `force`; it opens the RiderId board.
    void addOrderUpButton(bool force);
    // Chapter 5's fig-contest button (CounterFigContestButton.cpp) with its count of fig pizzas; it opens the
    // contest's board.
    void addFigContestButton();
    // The time-attack event's button (CounterRecurringEventButton.cpp); built once per counter.
    void addRecurringEventButton();
    // The summer sessions' button (CounterSummerButton.cpp).
    void addSummerButton();
    // The garden's button (CounterGardenButton.cpp): once the garden is open, or always with `force`.
    void addGardenButton(bool force);
    // The three-day event's button (CounterThreeDayEventButton.cpp) for three days from the event's start.
    void addThreeDayEventButton();
    // The Easter egg hunt's button (CounterEggHuntButton.cpp); `popIn` grows it in before it pulses.
    void addEasterEggHuntButton(bool popIn);
    // The Valentine story's button (CounterValentineButton.cpp): it opens the story's timeline on the tablet.
    void addValentineButton();
    // The running generic event's button (CounterGenericEventButton.cpp): from day 3 while the event is on.
    void addGenericEventButton();
    // Pushes the running generic event's popup over a picture of the counter (the button and the deep links).
    // `longLayout` names the popup a link asks for; the running event's own layout decides.
    void openGenericEventPopup(bool longLayout);
    // The pizza pass's button (CounterPassButton.cpp): from day 7 of the truffle season; and its screen.
    void addZuzuzPassButton();
    void openZuzuzPass();
    // The button with that id, or nullptr.
    engine::Node* findButton(const std::string& id) const;
    // Takes the button with that id out of the column; false when there is none.
    bool removeButton(const std::string& id);

    void showAll();
    void hideAll();
    int getVisibleButtonCount() const;
    // True when some button shows its notification badge (a visible child with kBadgeTag).
    bool hasNotification() const;

    // The column's top point, in this layer's space; the counter keeps it and copies it in.
    void setColumnTop(const engine::Vec2& top) { columnTop_ = top; }
    const engine::Vec2& getColumnTop() const { return columnTop_; }

    // Places every visible button at once: each centre half its height below the running point, which then
    // drops by half the height plus a quarter of it.
    void layoutButtons();
    // Moves every visible button to its column place over `duration` seconds with a back-out ease.
    void slideIn(float duration);
    // Moves every visible button to twice its height above the visible area with a back-in ease.
    void slideOut(float duration);

protected:
    CounterEventButtonLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

public:
    // What a click hands an event's popup from the counter: a picture of it and its two meters' places; null
    // and the zero points when the column's parent is not the day's counter.
    struct HostViews {
        engine::Node* picture = nullptr;
        engine::Vec2 meter;
        engine::Vec2 money;
    };
    HostViews hostViews() const;
    // Shows or hides a button's badge (when it has one) and starts or stops its pulse with it.
    static void setBadge(engine::Node* button, bool shown, bool pulseWithIt);

private:
    // Where a button's badge sits: right of its middle, near its top.
    engine::Vec2 badgeOffset() const;
    // The column place of each visible button, in order.
    std::vector<std::pair<engine::Node*, engine::Vec2>> columnPlaces() const;

    // In the order they were added, which is the column's order from the top.
    std::vector<std::pair<std::string, engine::RefPtr<engine::Node>>> buttons_;
    std::vector<engine::EventListener*> listeners_;
    engine::Vec2 columnTop_;
};
