#pragma once
// One task's row in an event popup: the task's icon and description, a meter with its progress bubble, the
// milestones along the meter (each a button with its prize, the threshold that reaches it and a check once
// collected), and either a final prize at the meter's end or, on a long track, locks in place of the box
// tiers. The popup that owns the row fills a Task with what its event model says, picks a Look (its sizes,
// frames and names), adds the row where its rows go, and keeps the meter and checks current through the
// operations below. Tapping a milestone or the final prize runs the popup's claim with the tier
// (kFinalTier for the final prize); the popup decides what a claim does.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class EventTaskRow : public engine::Node {
public:
    static constexpr int kFinalTier = -1;
    // A milestone button's tag: this plus its tier.
    static constexpr int kButtonTagBase = 30;

    // A prize on the row, as the popup's model has it.
    struct Prize {
        std::string kind;
        int32_t amount = 0;
        int32_t shownThreshold = 0;  // the number printed for the milestone
        bool reached = false;
        bool collected = false;
        bool isBox = false;  // a tier whose prize waits in a shared box: a lock stands in its place
    };
    struct Task {
        std::string name;  // the row's node name
        std::string iconFrame;
        std::string caption;
        std::vector<Prize> milestones;
        bool hasFinal = false;
        Prize final;
    };

    // How a popup lays its rows out. Header fractions are of `unit` (the window), or of the box frame when
    // `boxFrame` is set: then the icon, caption and bubble sit in that box, which the popup places itself.
    struct Look {
        engine::Size unit;
        std::string boxFrame;
        engine::Vec2 iconAt;
        float captionFont = 0.0f;
        engine::Size captionBox;
        engine::Vec2 captionAt;

        // The meter: its picture is stretched to `meterWidth` and squeezed to `meterHeight` of its height.
        engine::Vec2 meterAt, meterAnchor;
        float meterWidth = 0.0f;
        float meterHeight = 1.0f;
        std::string bubbleFrame;
        // On the box: its anchor and place as fractions of the box. Off the box it rides on the meter's top.
        engine::Vec2 bubbleAnchor, bubbleAt;
        float bubbleFont = 0.0f;  // of the bubble's height, or of the box's when on the box
        float bubbleLabelY = 0.0f;

        // The milestones: button frames (reached / not yet), their centres, and what sits on or beside them.
        std::string reachedFrame, waitingFrame;
        bool hiddenButtons = false;     // an invisible button over the prize that takes the taps
        std::vector<float> milestoneX;  // their centres sit on the meter's middle line
        std::string milestonePrefix;    // the buttons' names: prefix + tier
        std::string iconFolder;
        bool iconOnButton = true;  // else beside the button, on the row, named "icon" + tier
        // On the button: the icon's centre and the amount's, as fractions of the button. A set icon box (of the
        // button's size) shrinks the icon into it; an edged amount is light with a dark edge, to read over the
        // icon it laps.
        engine::Vec2 iconOnButtonAt{0.4f, 0.5f};
        engine::Size iconOnButtonBox;
        engine::Vec2 amountAt{0.7f, 0.5f};
        bool amountEdged = false;
        std::string amountTagFrame;  // when set the amount sits in this frame under the prize
        float amountTagY = 0.0f;     // of the button's height
        float amountFont = 0.0f;     // of the button's height
        float thresholdFont = 0.0f;  // in points
        float thresholdY = 0.0f;     // of the button's height, from its centre
        int thresholdZ = 3;
        engine::Vec2 checkAt;  // of the button's size, from its centre
        std::string lockFrame;
        std::string finalName;
        float finalStep = 0.0f;  // from the last milestone to the final prize
    };

    using Claim = std::function<void(int tier)>;

    // The short events' look in a window of `window`: `milestones` arrows along the meter, green once
    // reached, each with its prize on it, and the final prize at the meter's end.
    static Look arrowsLook(const engine::Size& window, int milestones);
    // That meter's length: five arrows' steps and the final prize.
    static float arrowsTrackWidth();
    static constexpr float kArrowSpacing = 0.9f;
    static constexpr int kArrows = 5;

    static EventTaskRow* create(const Task& task, const Look& look, Claim onClaim);
    bool init(const Task& task, const Look& look, Claim onClaim);

    // The box holding the icon, caption and bubble when the look asks for one; the popup adds it.
    engine::Node* getHeader() const { return header_.get(); }
    // The meter's filled length, and the bubble's number (its place too when it rides on the meter).
    void setFill(float length);
    void setBubble(float x, int32_t number);
    // The milestone button's picture for reached or not.
    void setReached(int tier, bool reached);
    // The check of a collected tier (kFinalTier for the final prize) fades in; the final badge goes.
    void showCollected(int tier);

    AdvButton* getButton(int tier) const;
    engine::Sprite* getPrizeIcon(int tier) const;
    engine::Node* getAmountTag(int tier) const;
    const std::vector<engine::Sprite*>& getLocks() const { return locks_; }
    int getMilestoneCount() const { return int(buttons_.size()); }

protected:
    EventTaskRow() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildHeader(const Task& task);
    // Beside a track, the icon and its caption stand as one block centred on the lane they name.
    void centreHeaderOnLane();
    void buildMeter();
    void buildMilestone(int tier, const Prize& prize);
    void buildFinal(const Prize& prize);
    void buildCheck(int tier, bool collected, const engine::Vec2& at, engine::Node* parent, int z);
    // A milestone's number, `thresholdY` of the button's height from its centre `at`, clear of the button.
    void placeThreshold(AdvLabel* threshold, const engine::Vec2& at, const engine::Size& button) const;
    void claim(int tier);
    float milestoneY() const;
    // The height on the meter at which the progress bubble stands at `x` along it.
    float bubbleY(float x) const;

    Look look_;
    Claim onClaim_;
    engine::RefPtr<engine::Node> header_;
    engine::ui::Scale9Sprite* meter_ = nullptr;
    engine::ui::Scale9Sprite* fill_ = nullptr;
    engine::Node* bubble_ = nullptr;
    AdvLabel* bubbleLabel_ = nullptr;
    std::vector<AdvButton*> buttons_;
    std::vector<engine::Sprite*> icons_;   // null for the box tiers
    std::vector<engine::Sprite*> checks_;  // null for the box tiers
    std::vector<engine::Node*> tags_;      // null where the amount sits on the button
    std::vector<engine::Sprite*> locks_;
    AdvButton* final_ = nullptr;
    engine::Sprite* finalIcon_ = nullptr;
    engine::Sprite* finalCheck_ = nullptr;
    engine::Sprite* finalBadge_ = nullptr;
};
