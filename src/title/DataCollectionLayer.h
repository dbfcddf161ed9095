#pragma once
// Data sharing, on or off. A player who shares sees what opting out means, a green button to keep sharing
// and a red "I Understand, Opt Out" link that asks a final question; a player who opted out sees what sharing
// gives and one button that shares again. The answer goes to the opener once, after the popup closed:
// (true, nothing) after sharing again, (true, sign-out) after opting out, (false, nothing) when the player
// keeps sharing. The close button and Escape answer nothing.
//
// Opting out asks the server to remove the play data it holds. With a session, only the server's
// acknowledgement opts the player out ("removed"); without one the opt-out applies on this computer and the
// player is told the server's copy could not be removed.
#include <functional>
#include <vector>

#include "ui/PopupView.h"

namespace engine {
class EventListenerTouchOneByOne;
namespace ui {
class ScrollView;
}
}  // namespace engine

class DataCollectionLayer : public PopupView {
public:
    using Answer = std::function<void(bool changed, const std::function<void()>& followUp)>;
    static DataCollectionLayer* create(const Answer& answer);
    using PopupView::init;
    bool init(const Answer& answer);

    // The final question's red answer: asks for the removal (or opts out here without a session).
    void confirmOptOut();

protected:
    DataCollectionLayer() = default;
    ~DataCollectionLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildPage(bool optedOut);
    void addItem(engine::Node* node);
    void addParagraph(const std::string& text);
    void addBullet(const std::string& text);
    void addSpacer();
    void addLegalLinks();
    void addOptOutLink();
    void confirmOptIn();
    void showOptOutConfirmation();
    void onDataRemoved(bool hadSession, bool acknowledged);
    void finish(bool changed, const std::function<void()>& followUp);

    Answer answer_;
    engine::RefPtr<AdvButton> pageButton_;
    engine::RefPtr<AdvLabel> optOutLink_;
    engine::RefPtr<engine::ui::ScrollView> scroll_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> linkListener_;
    std::vector<engine::RefPtr<engine::Node>> items_;
    float contentHeight_ = 0;
    bool waiting_ = false;
};
