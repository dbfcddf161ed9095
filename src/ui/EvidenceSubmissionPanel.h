#pragma once
// The strip of found evidence that slides up when a chapter-5 character asks to be shown something, at the
// counter or in a visit: one button per piece found and not used up, with its current picture, and a check mark
// on the player's pick. The pick stays through closing and reopening the strip until the dialogue takes it.
// What the strip offers and keeps is game/story/EvidenceStrip; this is its picture. The host creates it once,
// adds it and calls show, hide and take as the dialogue asks.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/story/EvidenceStrip.h"

namespace engine::ui {
class ScrollView;
}
class AdvButton;

class EvidenceSubmissionPanel : public engine::Sprite {
public:
    // Built hidden at the bottom of the screen, `sideInset` in from the left edge.
    static EvidenceSubmissionPanel* create(float sideInset);
    bool initWithInset(float sideInset);

    // Rebuilds the buttons from what is found now and shows the strip; the pick is kept.
    void show();
    void hide() { setVisible(false); }
    bool hasSelection() const { return strip_.hasSelection(); }
    // Hides the strip and hands over the pick's evidence at its current step (empty without a pick); the pick
    // is cleared.
    Ch5Evidence take();

    // Runs after the player picked button `index`.
    std::function<void(int index)> onSelected;

    engine::Sprite* getCheckMark() const { return checkMark_; }
    const visits::EvidenceStrip& getStrip() const { return strip_; }
    const std::vector<AdvButton*>& getButtons() const { return buttons_; }
    // The button of an evidence group, or nullptr.
    AdvButton* buttonOf(const std::string& group) const;
    engine::ui::ScrollView* getScroll() const { return scroll_; }

protected:
    EvidenceSubmissionPanel() = default;

private:
    void select(int index, AdvButton* button);

    visits::EvidenceStrip strip_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Sprite* checkMark_ = nullptr;
    std::vector<AdvButton*> buttons_;
};
