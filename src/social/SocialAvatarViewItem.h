#pragma once
// A player's portrait as a round button: the avatar figure drawn inside, clipped by the round mask and
// framed. Shown on the title and the counter (the player's own, opening the social hub), in friend rows and
// on profile cards. A portrait figure fills the button; a figure of parts is drawn smaller and lower, so head
// and shoulders fill the frame. A click calls the callback set with setCallback.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "social/AvatarCharacter.h"
#include "ui/AdvButton.h"

class SocialAvatarViewItem : public engine::Node {
public:
    static constexpr const char* kButtonFrame = "portraits/avatar_button";
    static constexpr const char* kMaskFrame = "ui/mask_avatar";
    static constexpr const char* kFrameFrame = "Social/frame_avatar";

    static SocialAvatarViewItem* create(const std::string& avatarString, const engine::Size& size);
    using engine::Node::init;
    virtual bool init(const std::string& avatarString, const engine::Size& size);
    ~SocialAvatarViewItem() override;

    // Shows another avatar in the same button.
    void setAvatarString(const std::string& avatarString);
    // The string shown now, as it was given.
    const std::string& getAvatarString() const { return avatarString_; }
    void setCallback(const std::function<void()>& callback);
    AdvButton* getButton() const { return button_.get(); }
    AvatarCharacter* getFigure() const { return figure_.get(); }

protected:
    SocialAvatarViewItem() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // Portraits sit in the middle at full size; figures of parts smaller and lower.
    void placeFigure();

    std::function<void()> callback_;
    engine::RefPtr<AdvButton> button_;
    engine::RefPtr<AvatarCharacter> figure_;
    std::string avatarString_;
    bool holdsSheets_ = false;
};
