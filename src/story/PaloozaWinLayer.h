#pragma once
// The popup that tells the player their pizzeria won the ZuzuzPalooza: a congratulation page with "Okay", then
// a reward page (the cup, the flag and the cash) with "Claim". Claim hands control back to the counter, which
// grants the prize, and closes the popup's scene. There is no close button and Escape does nothing. Holds the
// "Popup Palooza Win Sprites" sheet while it exists.
#include <functional>

#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class PaloozaWinLayer : public PopupView {
public:
    static PaloozaWinLayer* create(const std::function<void()>& onClaim);
    // The popup over `background` (may be null), for the caller to push.
    static engine::Scene* createScene(engine::Node* background, const std::function<void()>& onClaim);
    using PopupView::init;
    virtual bool init(const std::function<void()>& onClaim);

protected:
    PaloozaWinLayer() = default;
    ~PaloozaWinLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildWinPage();
    void buildRewardPage();
    void claim();
    engine::Node* addPicture(const char* frame, float x, float y);
    engine::Node* addText(const std::string& text, float y);
    AdvButton* addButton(const std::string& caption, const char* name);

    std::function<void()> onClaim_;
    bool sheetLoaded_ = false;
    bool claimed_ = false;
};
