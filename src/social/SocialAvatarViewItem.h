#pragma once
// A player's portrait as a button: shown on the title (the player's own, opening the social hub), and later
// in friend rows and on profile cards. A node of the given size holding a round button; a click calls the
// callback set with setCallback.
// stand-in: the social work draws the avatar figure from the avatar string inside the button, clipped and
// framed; until then the button shows a plain face and the string is only kept.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "ui/AdvButton.h"

class SocialAvatarViewItem : public engine::Node {
public:
    static SocialAvatarViewItem* create(const std::string& avatarString, const engine::Size& size);
    using engine::Node::init;
    virtual bool init(const std::string& avatarString, const engine::Size& size);
    void setAvatarString(const std::string& avatarString) { avatarString_ = avatarString; }
    const std::string& getAvatarString() const { return avatarString_; }
    void setCallback(const std::function<void()>& callback);
    AdvButton* getButton() const { return button_.get(); }

protected:
    SocialAvatarViewItem() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::function<void()> callback_;
    engine::RefPtr<AdvButton> button_;
    std::string avatarString_;
};
