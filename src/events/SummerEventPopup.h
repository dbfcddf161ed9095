#pragma once
// The summer event's hub: the fourteen beach sessions as a grid of boxes (5, 4 and 5) with each session's
// prize, date or waiting note, the session in progress framed, the lowest waiting one offering its unlock for
// two gems; Claim All, the "i" page, the shop panel whose View leads to the night shop's summer tab, the
// food-truck panel whose Enter starts the day's beach session, and the countdown to the event's end.
// Opened by the counter's summer button and the "summer23" link as a scene of its own over a picture of the
// counter (entry not allowed: sessions start only from the night), and by the night's summer icon over the
// night scene (entry allowed). The statuses are the profile's; every collection is stored at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/events/SummerSessionBook.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class SummerEventPopup : public PopupView {
public:
    static constexpr const char* kSheet = "SummerEvent";
    static constexpr const char* kCheckEvent = "SUMMER_EVENT_CHECK";
    static constexpr const char* kCheckSessionEvent = "SUMMER_EVENT_CHECK_SESSION";

    // `host` is the scene node it is shown over (kept as a node); `openShopTab` opens the summer tab of the
    // running night (empty: View opens the night shop as a scene of its own). nullptr when it cannot be built.
    static SummerEventPopup* create(bool entryAllowed, bool omitTruckPanel, engine::Node* host,
                                    std::function<void()> openShopTab, const engine::Vec2& gemMeter,
                                    const engine::Vec2& moneyMeter);
    // A scene of its own over `backdrop` (a picture of the opener, may be null); closing pops it. nullptr when
    // the popup cannot be built, so the caller pushes nothing.
    static engine::Scene* createScene(engine::Node* backdrop, bool omitTruckPanel, const engine::Vec2& gemMeter,
                                      const engine::Vec2& moneyMeter);
    bool init(bool entryAllowed, bool omitTruckPanel, engine::Node* host, std::function<void()> openShopTab,
              const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    ~SummerEventPopup() override;
    void update(float dt) override;

    // A box's press: collect a played session, offer the unlock of the lowest waiting one, else the prize.
    void claimSession(int session, bool silent);
    void claimAll();
    void showUnlockPrompt(int session);
    // Two gems open the lowest waiting session; nothing without them.
    void unlockSessionForGems(int session);
    const SummerSessionBook& sessions() const { return *book_; }

protected:
    SummerEventPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    struct Box {
        AdvButton* button = nullptr;
        engine::Sprite* background = nullptr;
        engine::Sprite* claimedMark = nullptr;
        engine::ui::Scale9Sprite* lockOverlay = nullptr;
        AdvLabel* dayLabel = nullptr;
        engine::Sprite* icon = nullptr;
        // The prize's count; while a cover lies on the box the cover shows it instead, in its own colour.
        AdvLabel* amount = nullptr;
    };

    void buildContent(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    void buildPanels();
    void onButton(const std::string& name);
    void enterBeach();
    void updateEnterButton();
    void updateClaimAllButton();
    void startTutorialHand();
    void announceClaim();
    void playRewardFlyOf(int session);
    void updateCountdown();

    // The session grid (SummerEventPopupGrid.cpp).
    void buildSessionGrid();
    void setSessionBoxState(int session, int32_t status);
    void updateSelection();
    void placeUnlockOverlay();
    void playUnlockAnimation(int session);
    engine::Vec2 boxPosition(int session) const;
    engine::Size boxSize(int session) const;
    // The count of session `session`'s prize as its box shows it ("" when it shows none).
    std::string amountText(int session) const;
    // Lays the cover's own lock, count and note out on a box of `size`.
    void dressCover(engine::Node* cover, const engine::Size& size, int session);
    // Shows each box's own count exactly when no cover lies on it.
    void showBoxCounts();

    std::unique_ptr<SummerSessionBook> book_;
    bool sheetLoaded_ = false;
    bool entryAllowed_ = false;
    bool omitTruckPanel_ = false;
    engine::Node* host_ = nullptr;
    std::function<void()> openShopTab_;
    int todaysSession_ = -1;
    bool unlockAnimating_ = false;
    engine::Size window_;
    float boxSide_ = 0.0f;
    engine::Vec2 gridOrigin_;
    std::vector<Box> boxes_;
    engine::Sprite* selection_ = nullptr;
    engine::ui::Scale9Sprite* unlockOverlay_ = nullptr;
    // The session the unlock offer lies on, or -1.
    int offerSession_ = -1;
    AdvButton* claimAllButton_ = nullptr;
    AdvButton* enterButton_ = nullptr;
    AdvButton* shopButton_ = nullptr;
    AdvLabel* countdownLabel_ = nullptr;
    engine::Node* unlockPrompt_ = nullptr;
};
