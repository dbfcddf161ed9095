#pragma once
// The settings popup, as far as the title's menu needs it today: a window titled "Settings" with a close
// button, shown over the scene that opens it (or alone in a scene of its own through createScene, whose
// close pops that scene). A background node, when given, is shown behind the window.
//
// For players 16 and older: the promotion sticker in the lower-right corner (not for a player who opted out
// of data sharing) opens the promo-code popup, and the community row opens the community chat and the
// social-network page in the browser. Those addresses are settings; a button without an address is left out.
// stand-in: the settings work replaces the rest of the body (volumes, full screen, graphics, language, data
// sharing, erasing the save, account and links), keeping create, createScene, the sticker and the community row.
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class SettingsLayer : public PopupView {
public:
    static constexpr int32_t kFullLayoutAge = 16;

    static SettingsLayer* create(engine::Node* background);
    static engine::Scene* createScene(engine::Node* background);
    using PopupView::init;
    virtual bool init(engine::Node* background);

    // Open the community chat and the social-network page (a completed press only).
    void openCommunityPage(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void openSocialNetworkPage(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The sticker's press: the promo-code popup over this one.
    void openPromoCode();

protected:
    SettingsLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildSticker();
    void buildCommunityRow();
};
