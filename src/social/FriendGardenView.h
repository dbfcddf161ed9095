#pragma once
// A visit to another player's garden, entered from the garden gate of their shop visit (FriendView). The garden
// is drawn from the layout text of their record under the visits' name tag (always with its count) and
// give-star button; its stars always go to the server. Back returns to the shop visit.
#include "social/FriendVisitLayer.h"

namespace engine {
class Scene;
}

class FriendGardenView : public FriendVisitLayer {
public:
    static constexpr const char* kGardenPictureName = "gardenPicture";

    // A scene holding the garden visit of `player`; an empty scene when it cannot be built.
    static engine::Scene* createScene(const SocialPlayerInfo& player);
    virtual bool initWithPlayer(const SocialPlayerInfo& player);

protected:
    FriendGardenView() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void onGiveStar() override { giveServerStar(); }
};
