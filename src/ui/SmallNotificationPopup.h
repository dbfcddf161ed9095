#pragma once
// A one-line drop-down notice on a wide beige panel, with an optional icon at its left end ("Game saved!").
// It never shows itself: the scene that makes it hands it to DropDownPopupManager::enqueue, which slides it
// down from the top edge, keeps it a while and removes it. The node's top edge is the line the queue puts at
// the scene's top; the panel's top 17 % stands out above it. Fading the node fades panel, text and icon.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Scale9Sprite;
}
class AdvLabel;

class SmallNotificationPopup : public engine::Node {
public:
    static constexpr const char* PANEL_FRAME = "ui/beige_panel";

    // The text is shown as given (the caller translates it); `icon` may be nullptr. Null when init fails.
    static SmallNotificationPopup* create(const std::string& text, engine::Node* icon);
    ~SmallNotificationPopup() override;
    using engine::Node::init;
    virtual bool init(const std::string& text, engine::Node* icon);

    engine::ui::Scale9Sprite* getPanel() const { return panel.get(); }
    AdvLabel* getLabel() const { return label_.get(); }

protected:
    SmallNotificationPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void build(const std::string& text, engine::Node* icon);

    // The background; a child of this node.
    engine::RefPtr<engine::ui::Scale9Sprite> panel;

private:
    engine::RefPtr<AdvLabel> label_;
};
