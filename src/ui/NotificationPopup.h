#pragma once
// A drop-down notice: a beige panel with an icon, a title and a text, queued through DropDownPopupManager.
// Its top edge sits on the point it is placed at. Tapping an "Achievement Unlocked" notice asks the shop to
// open the tablet's achievements (the custom event OPEN_ACHIEVEMENTS_EVENT); other notices ignore taps.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class AdvButton;
class AdvLabel;

class NotificationPopup : public engine::Node {
public:
    static constexpr const char* PANEL_FRAME = "ui/beige_panel";
    static constexpr const char* OPEN_ACHIEVEMENTS_EVENT = "OPEN_MYPAD_ACHIEVEMENT";

    // `icon` may be nullptr.
    static NotificationPopup* create(const std::string& title, const std::string& text, engine::Node* icon);
    using engine::Node::init;
    virtual bool init(const std::string& title, const std::string& text, engine::Node* icon);

    AdvButton* getPanel() const;
    AdvLabel* getTitleLabel() const;
    AdvLabel* getTextLabel() const;

protected:
    NotificationPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::RefPtr<engine::Node> panel_, title_, text_, icon_;
};
