#pragma once
// The line wipe: a row of tall stripes that slide in from the top and the bottom, one after another from left
// to right, to cover the screen (or start covering it and slide away to uncover it), then call back and leave.
// The timed sessions and the egg hunt put it above everything in their scene: the covering wipe hides the
// screen before its callback opens or closes a scene, the uncovering wipe shows a scene that has just opened.
// It takes no touches; it holds the "ZuzuzBoy" sheet while it lives.
#include <functional>

#include "engine/scene/Node.h"

class TransitionOverlay : public engine::Node {
public:
    static constexpr const char* SHEET = "ZuzuzBoy";
    static constexpr const char* LINE_FRAME = "ZuzuzBoy/transition_line";
    // The wait between neighbouring stripes for a delay step of 1.
    static constexpr float STAGGER_SECONDS = 0.1f;

    // reverse false covers the screen, true uncovers it. Each stripe slides for moveDuration seconds, stripe i
    // waiting startDelay + i x 0.1 s x delayStep first; onFinished runs one stagger after the last stripe lands,
    // then the overlay removes itself. Null when init fails.
    static TransitionOverlay* create(bool reverse, float moveDuration, float delayStep, float startDelay,
                                     std::function<void()> onFinished);
    ~TransitionOverlay() override;
    using engine::Node::init;
    virtual bool init(bool reverse, float moveDuration, float delayStep, float startDelay,
                      std::function<void()> onFinished);

    // How many stripes cover a screen `visibleWidth` wide with stripes `lineWidth` wide: one past each edge.
    static int lineCountFor(float visibleWidth, float lineWidth);
    // Seconds from the start until the callback.
    float getTotalDuration() const;
    int getLineCount() const { return lineCount_; }

protected:
    TransitionOverlay() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    std::function<void()> onFinished;
    float moveDuration = 0.0f;
    float delayStep = 0.0f;
    float startDelay = 0.0f;
    bool reverse = false;

private:
    void addLine(int index, const engine::Size& frame, const engine::Size& visible);

    int lineCount_ = 0;
    bool sheetLoaded_ = false;
};
