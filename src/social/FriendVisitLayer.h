#pragma once
// What the two visits to another player share: the shop visit (FriendView) and the garden visit
// (FriendGardenView). A name tag at the top left with the player's figure, name and star count; the give-star
// button at the bottom right with today's stars left on it ("4/5"); the star that flies from the button into
// the tag when one is given; the server's star request and what its answer shows; and the "PLAYER_RATED"
// listener that keeps the count current when a star is given anywhere else (the garden over the shop, a row).
// The visited player's name arrives from the network and is shown as plain text, never read as markup.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/net/SocialPlayerInfo.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/BaseScene.h"

namespace engine {
class EventListenerCustom;
class Sprite;
}  // namespace engine

class FriendVisitLayer : public BaseScene {
public:
    static constexpr const char* kPlayerRatedEvent = "PLAYER_RATED";
    // Names of the controls, so the tests and the tour find them.
    static constexpr const char* kBackName = "back";
    static constexpr const char* kNameTagName = "nameTag";
    static constexpr const char* kStarCountName = "starCount";
    static constexpr const char* kGiveStarName = "giveStar";
    static constexpr const char* kStarsLeftName = "starsLeft";
    static constexpr const char* kFlyingStarName = "flyingStar";

    ~FriendVisitLayer() override;

    // The visited player as the visit knows them now (the stars follow every star given).
    const SocialPlayerInfo& getPlayer() const { return player_; }

protected:
    FriendVisitLayer() = default;

    // The layer's init, the sheets, the listener and the player's copy.
    bool initVisit(const SocialPlayerInfo& player);
    // The tag with its top-left corner at `topLeft`, the player's portrait in its round window; `showCount`
    // shows the star count.
    AdvButton* buildNameTag(const engine::Vec2& topLeft, bool showCount);
    // The give-star button with `starsLeft` on it; it calls onGiveStar.
    AdvButton* buildGiveStarButton(int32_t starsLeft);
    virtual void onGiveStar() = 0;
    // Asks the server for a star for the player's account; the answer flies the star or toasts why not.
    void giveServerStar();
    // A star was given: it flies, the count goes up by one, the button shows `starsLeft`, and everyone hears.
    void countStar(int32_t starsLeft);
    void setStarsLeft(int32_t starsLeft);
    void setStarCount(uint32_t stars);
    // Another visit or a row rated a player; the one shown here takes the new count.
    virtual void onPlayerRated(const SocialPlayerInfo& rated);
    // The star flight from the button's centre to the tag's star icon.
    void flyStar();
    float getSafeInset() const { return safeInset_; }
    // The room kept between the screen's edges and the controls in its corners.
    float getCornerGap() const { return 0.02f * getContentSize().width; }
    // A button callback that runs `action` when the button is let go over itself.
    static AdvButton::ClickCallback onRelease(const std::function<void()>& action);

    SocialPlayerInfo player_;
    engine::RefPtr<AdvButton> nameTag_;
    engine::RefPtr<AdvButton> giveStarButton_;
    engine::RefPtr<AdvLabel> starCountLabel_;
    engine::RefPtr<AdvLabel> starsLeftLabel_;
    std::vector<engine::RefPtr<engine::Sprite>> flyingStars_;

private:
    engine::EventListenerCustom* ratedListener_ = nullptr;
    bool holdsSheets_ = false;
    float safeInset_ = 0;
};
