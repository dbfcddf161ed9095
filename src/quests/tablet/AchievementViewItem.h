#pragma once
// One row of the achievements app's lists: the achievement's icon, title and description (or "Hidden" until
// it is done), its progress bar or "Completed", its gem reward and the Claim button. A list holds at most
// eight rows and gives a row another achievement as it scrolls (setAchievement), so a row keeps a copy of
// the record it shows. The row is a button only for its white panel; drags on it scroll the list.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "game/AchievementInfo.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class AchievementViewItem : public engine::ui::Button {
public:
    // Called when the player releases Claim: the achievement's id and the row.
    using ClaimCallback = std::function<void(int32_t id, AchievementViewItem* row)>;

    static AchievementViewItem* create(const AchievementInfo& record, const engine::Size& size,
                                       const ClaimCallback& onClaim);
    virtual bool init(const AchievementInfo& record, const engine::Size& size, const ClaimCallback& onClaim);
    using engine::ui::Button::init;

    // Shows another achievement in this row, in the look its state asks for.
    void setAchievement(const AchievementInfo& record);
    // "shown/target" and the bar, the shown amount never above the target; a target of 0 is a full bar.
    void setProgress(int32_t target, int32_t progress);
    // The claimed look: contents at half opacity and a disabled "Claimed" button; or the normal look.
    void setClaimed(bool claimed);

    const AchievementInfo& getAchievement() const { return achievement_; }
    AdvButton* getClaimButton() const { return claimButton_; }
    // Gems start flying from the middle of this panel.
    engine::ui::Scale9Sprite* getRewardPanel() const { return rewardPanel_; }

protected:
    AchievementViewItem() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // The texts and visibilities that follow the record (shared by init and setAchievement).
    void showRecord();

    ClaimCallback onClaim_;
    AchievementInfo achievement_;
    engine::Sprite* icon_ = nullptr;
    AdvLabel* titleLabel_ = nullptr;
    AdvLabel* descriptionLabel_ = nullptr;
    engine::ui::Scale9Sprite* rewardPanel_ = nullptr;
    engine::ui::Scale9Sprite* progressBarBack_ = nullptr;
    AdvLabel* statusLabel_ = nullptr;
    AdvButton* claimButton_ = nullptr;
    AdvLabel* rewardLabel_ = nullptr;
    AdvLabel* progressLabel_ = nullptr;
    engine::ui::Scale9Sprite* progressBarFill_ = nullptr;
    engine::Node* progressNode_ = nullptr;
};
