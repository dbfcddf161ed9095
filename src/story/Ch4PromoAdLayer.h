#pragma once
// Chapter 4's weekly promotional-ads chooser: a popup over the counter with the week's three ad cards
// (PromoAdItem) in their tier colours, the gem and funds meters where the counter shows its own, and a line
// asking the player to pick one. Week 1's cards are free and its lesson points at the middle card. Buying a
// card runs the purchase (game/story/PromoAdWeek) and closes the chooser; only the boss weeks have a close
// button (and Escape). Whatever way it goes, `onDone` runs once the popup is gone (also when it could not
// open, for a week with no row), so the visitor who offered it can go on talking. Holds the "Promotional Ads"
// sheet while it exists.
#include <array>
#include <functional>

#include "engine/base/RefPtr.h"
#include "quests/TutorialSystem.h"
#include "story/PromoAdItem.h"
#include "ui/PopupView.h"

class Ch4PromoAdLayer : public PopupView, public TutorialSystem::TutorialListener {
public:
    // The tutorial step of the first week's lesson.
    static constexpr int kLessonStep = 85;

    // nullptr when the week has no row or the window cannot be made; `onDone` has then already run.
    static Ch4PromoAdLayer* create(int week, bool showCloseButton, const engine::Vec2& gemMeterPosition,
                                   const engine::Vec2& fundsMeterPosition, const std::function<void()>& onDone);
    using PopupView::init;
    virtual bool init(int week, bool showCloseButton, const engine::Vec2& gemMeterPosition,
                      const engine::Vec2& fundsMeterPosition, const std::function<void()>& onDone);

    // Covers the card of that slot with the lesson's overlay and a hand on its button.
    void showPromoAdHint(int slot) override;
    PromoAdItem* getCard(int slot) const;

protected:
    Ch4PromoAdLayer() = default;
    ~Ch4PromoAdLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent(int week, const engine::Vec2& gemMeterPosition, const engine::Vec2& fundsMeterPosition);
    void purchaseAd(int slot, bool free, const PromoAdInfo& ad);

    std::function<void()> onDone_;
    std::array<engine::RefPtr<PromoAdItem>, 3> cards_;
    bool sheetLoaded_ = false;
};
