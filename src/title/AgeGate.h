#pragma once
// The age question a new player answers before playing: a modal popup with a slider from 0 to 65 ("65+" at
// the top) shown in big digits, a Continue button that wakes up once an age of at least 1 is picked, and a
// "Privacy Policy" link. Continue stores a birth date made from the age (today moved back by that many
// years, never before 1970), saves the profile, fades the popup out and hands the age to the opener. The
// title scene opens it when the profile holds no birth date; it has no close button and Escape does nothing.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/PopupView.h"

class AgeGate : public PopupView {
public:
    // The sheet the gate shows.
    static constexpr const char* SHEET = "AgeGate";
    using AgeCallback = std::function<void(int age)>;
    static constexpr int MAX_AGE = 65;
    // The page the link opens (only http and https addresses are ever opened).
    static constexpr const char* PRIVACY_POLICY_URL = "https://fornalia.example.org/privacy";

    static AgeGate* create(const AgeCallback& callback);
    using PopupView::init;
    virtual bool init(const AgeCallback& callback);

    // Moves the knob to x in the line's own coordinates and takes the age it points at.
    void setKnobPosition(float x);
    void showAge(int age);
    // Continue and the arrows for the current age.
    void updateControls();
    void onContinue();

    int getAge() const { return age_; }
    AdvButton* getContinueButton() const { return continueButton_.get(); }
    engine::ui::Scale9Sprite* getLine() const { return line_.get(); }
    engine::Node* getDigits() const { return digits_.get(); }
    AdvLabel* getPrivacyLabel() const { return privacyLabel_.get(); }
    engine::Sprite* getLeftArrow() const { return leftArrow_.get(); }
    engine::Sprite* getRightArrow() const { return rightArrow_.get(); }
    // The digits shown now, as text ("--", "42", "65+").
    const std::string& getShownText() const { return shownText_; }

protected:
    AgeGate() = default;
    ~AgeGate() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    bool isOnNode(engine::Node* node, engine::Touch* touch) const;

    AgeCallback callback_;
    engine::RefPtr<AdvButton> continueButton_;
    engine::RefPtr<engine::Node> digits_;
    engine::RefPtr<engine::ui::Scale9Sprite> line_;
    engine::RefPtr<engine::ui::Scale9Sprite> fill_;
    engine::RefPtr<engine::Sprite> knob_;
    engine::RefPtr<engine::Sprite> rightArrow_;
    engine::RefPtr<engine::Sprite> leftArrow_;
    engine::RefPtr<AdvLabel> privacyLabel_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> sliderListener_;
    std::string shownText_;
    int age_ = 0;
    bool dragging_ = false;
    bool sheetLoaded_ = false;
};
