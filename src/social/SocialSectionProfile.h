#pragma once
// The profile card at the left of the social hub: portrait, name, rating stars, account id, chapter and day
// of one player, and the actions that fit the relationship (visit, unblock, invite, add a local friend; in a
// drop-down unfriend and block). The hub builds one for the player himself, whose name-edit button opens the
// username popup and whose portrait runs the hub's callback (the avatar section), and one in its player view
// that setPlayer fills for each player shown. What a relationship offers is game/social/SocialHubRules.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "game/net/SocialPlayerInfo.h"

namespace engine {
class ClippingRectangleNode;
class EventListenerCustom;
class Label;
class Sprite;
}  // namespace engine
class AdvButton;
class AdvLabel;
class ExpandMenuButton;
class SocialAvatarViewItem;

class SocialSectionProfile : public engine::LayerColor {
public:
    // `gemMeterAt` is where the username popup shows its gem meter; (0, 0) offers no rename.
    static SocialSectionProfile* create(const SocialPlayerInfo& player, const engine::Size& size,
                                        const std::function<bool()>& onPortrait, float gemMeterX, float gemMeterY);
    using engine::LayerColor::init;
    virtual bool init(const SocialPlayerInfo& player, const engine::Size& size, const std::function<bool()>& onPortrait,
                      float gemMeterX, float gemMeterY);
    ~SocialSectionProfile() override;

    void setPlayer(const SocialPlayerInfo& player);
    void updateDropdown();
    void rebuildActionButton();

    const SocialPlayerInfo& getPlayer() const { return player_; }
    SocialAvatarViewItem* getPortrait() const { return portrait_.get(); }
    AdvButton* getNameEditButton() const { return nameEditButton_.get(); }
    ExpandMenuButton* getDropdown() const { return dropdown_.get(); }
    const std::vector<engine::RefPtr<AdvButton>>& getActionButtons() const { return actionButtons_; }

protected:
    SocialSectionProfile() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildTexts(float width);
    void placeProgressLines(float topY);
    AdvButton* addActionButton(const std::string& normal, const std::string& pressed, const std::string& captionKey,
                               const std::string& name, const std::function<void()>& action);
    void showServerParts(bool shown);
    void onNameEdit();
    void askUnfriend();
    void askBlock();
    // Unfriends or blocks on the server; success tells the hub ("FRIEND_REMOVED").
    void sendRemoval(const SocialPlayerInfo& player, bool block);
    void visit();
    void invite();
    void addLocalFriend();
    void unblock();

    std::vector<engine::RefPtr<AdvButton>> actionButtons_;
    engine::RefPtr<SocialAvatarViewItem> portrait_;
    engine::RefPtr<engine::Label> nameLabel_;
    engine::RefPtr<engine::ClippingRectangleNode> nameClip_;
    engine::RefPtr<AdvButton> nameEditButton_, unfriendButton_, blockButton_, inviteButton_, unblockButton_, addButton_;
    engine::RefPtr<ExpandMenuButton> dropdown_;
    engine::RefPtr<engine::Sprite> star_, badge_;
    engine::EventListenerCustom* avatarListener_ = nullptr;
    engine::EventListenerCustom* usernameListener_ = nullptr;
    engine::RefPtr<AdvLabel> starsLabel_, chapterLabel_, dayLabel_, progressLabel_, idLabel_;
    SocialPlayerInfo player_;
    engine::Vec2 actionAnchor_;
    float portraitWidth_ = 0;
    float spacing_ = 0;
    float editHeight_ = 0;
    float progressTop_ = 0;
    float gemMeterX_ = 0, gemMeterY_ = 0;
    std::function<bool()> onPortrait_;
    bool holdsSheets_ = false;
};
