#pragma once
// A visit to another player's shop: a friend, a suggested player or a local neighbour. Their shop is drawn from
// the layout text of their record (with a chapter-5 street behind it for the neighbourhood's bears), under the
// visits' name tag and give-star button (FriendVisitLayer); a "Friend Request" button when the two are not
// friends yet, and a garden gate when the player has a garden. Pushed over the social hub (through a fade) by
// a row's or a profile card's Visit; Back or Escape pops it.
//
// Stars: a local neighbour's star comes from the five a day the game keeps itself (and for the neighbours that
// stand for the server's own accounts also goes to that account); a server player's star is the server's.
// The visit also shows two steps of the hub's guided tour: the give-star button and then the back button.
#include "engine/events/EventKeyboard.h"
#include "quests/TutorialSystem.h"
#include "social/FriendVisitLayer.h"

namespace engine {
class Scene;
}
class ShopInteriorController;

class FriendView : public FriendVisitLayer, public TutorialSystem::TutorialListener {
public:
    static constexpr const char* kFriendRequestName = "friendRequest";
    static constexpr const char* kGardenName = "garden";

    // A scene holding the visit of `player`; `alreadyFriend` leaves the friend request out. A visit that
    // cannot be built leaves the scene empty.
    static engine::Scene* createScene(const SocialPlayerInfo& player, bool alreadyFriend);
    virtual bool initWithPlayer(const SocialPlayerInfo& player, bool alreadyFriend);

    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    ShopInteriorController* getInterior() const { return interior_.get(); }

    // The tour's star and back steps.
    engine::Vec2 getFriendTutorialPosition7() override;
    void showFriendTutorialHint7(Hint hint) override;
    engine::Vec2 getFriendTutorialPosition8() override;
    void showFriendTutorialHint8(Hint hint) override;

protected:
    FriendView() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void onGiveStar() override;

private:
    void buildInterior();
    void buildBackButton();
    void buildFriendRequestButton();
    void buildGardenButton();
    void sendFriendRequest();
    void giveLocalStar();
    // The centre of a control in the layer's space; the zero point without it.
    engine::Vec2 centreOf(engine::Node* node) const;

    engine::RefPtr<ShopInteriorController> interior_;
    engine::RefPtr<AdvButton> backButton_;
    engine::RefPtr<AdvButton> friendRequestButton_;
    engine::RefPtr<AdvButton> gardenButton_;
};
