#pragma once
// One row of every player list of the social hub: friends, local friends, suggested players, search
// results, blocked players and friend requests. Portrait, name, stars, the server id badge and the online
// mark on the left; on the right a run of buttons by relationship (Visit, Invite, Add, Unblock, the chapter-5
// bear invitation) that act by themselves, and the hub's own (Accept, Cancel, Block, Unblock of the blocked
// list) with its callbacks. A row keeps itself current on "PLAYER_RATED", "PLAYER_INVITED" and
// "BEAR_INVITED". The rules it follows (status, limits, buttons) are game/social/FriendRowRules.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/net/FriendRequestInfo.h"
#include "game/net/SocialPlayerInfo.h"
#include "ui/AdvButton.h"

namespace engine {
class EventListenerCustom;
class Label;
}  // namespace engine
class AdvLabel;
class SocialAvatarViewItem;

class SocialFriendViewItem : public engine::ui::Scale9Sprite {
public:
    static constexpr const char* kFrame = "Social/frame_friend";

    static SocialFriendViewItem* create(const SocialPlayerInfo& player, const engine::Size& size);
    static SocialFriendViewItem* create(const FriendRequestInfo& request, const engine::Size& size);
    ~SocialFriendViewItem() override;

    using engine::ui::Scale9Sprite::init;
    virtual bool init(const FriendRequestInfo& request, const engine::Size& size);
    virtual bool init(const SocialPlayerInfo& player, const engine::Size& size);

    // The buttons a player row's relationship gives.
    void addButtonsForRelationship();
    void addInviteButton();
    void addAcceptButton(const std::function<void()>& callback);
    void addBlockButton(const std::function<void()>& callback);
    void addCancelButton(const std::function<void()>& callback);
    void addUnblockButton(const std::function<void()>& callback);
    // The "Expire in" label of a request row; nothing for no seconds left.
    void setExpiryTime(int32_t seconds);

    // The name as the row shows it (the section filters on it).
    const std::string& getShownName() const;
    const SocialPlayerInfo& getPlayer() const { return player_; }
    bool isRequestRow() const { return requestRow_; }
    // Every action button, in the order added (right to left).
    const std::vector<engine::RefPtr<AdvButton>>& getButtons() const { return buttons_; }
    SocialAvatarViewItem* getPortrait() const { return portrait_.get(); }

protected:
    SocialFriendViewItem();
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool initRow(const engine::Size& size);
    void addPortrait(const std::string& avatar);
    void addName(const std::string& name);
    void addStars(uint32_t stars);
    void addBadge(uint32_t playerId);
    void addStatus(uint32_t lastActiveTime);
    AdvButton* addButton(const std::string& normal, const std::string& pressed, const std::string& captionKey,
                         const std::string& name);
    void addVisitButton();
    void addAddButton();
    void addBearButtons();
    void visit();
    void invite();
    void addLocalFriend();
    void unblock();
    void inviteBear();
    void becomeInvited();
    void onPlayerRated(const SocialPlayerInfo& rated);
    engine::Size labelRoom() const;

    std::vector<engine::RefPtr<AdvButton>> buttons_;
    engine::RefPtr<SocialAvatarViewItem> portrait_;
    engine::RefPtr<AdvLabel> nameLabel_, starLabel_, idLabel_;
    engine::RefPtr<AdvButton> inviteButton_, visitButton_, unblockButton_, addButton_, bearButton_;
    float margin_ = 0;
    float cursor_ = 0;
    bool requestRow_ = false;
    bool holdsSheets_ = false;
    SocialPlayerInfo player_;
    FriendRequestInfo request_;
    engine::EventListenerCustom* ratedListener_ = nullptr;
    engine::EventListenerCustom* invitedListener_ = nullptr;
    engine::EventListenerCustom* bearListener_ = nullptr;
};
