#pragma once
// A visitor's note opened over the counter: the unfolded paper with its text over a picture of the scene
// behind. A tap on the paper does nothing; a tap beside it (after a short moment, so the tap that opened it
// cannot close it) runs the callback and closes the note. Neither Escape nor a close button closes it: the
// player reads it first.
//
// The shop view pushes it in a scene of its own (createScene); closing pops that scene.
#include <functional>
#include <string>

#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class SpecialNoteLayer : public PopupView {
public:
    // Null when the popup cannot be made. `background` may be null.
    static engine::Scene* createScene(engine::Node* background, const std::string& spriteFolder,
                                      const std::string& text, const std::function<void()>& onClosed);
    static SpecialNoteLayer* create(engine::Node* background, const std::string& spriteFolder, const std::string& text,
                                    const std::function<void()>& onClosed);
    using PopupView::init;
    virtual bool initWithNote(engine::Node* background, const std::string& spriteFolder, const std::string& text,
                              const std::function<void()>& onClosed);

    engine::Node* getNoteBase() const { return base_; }
    AdvLabel* getTextLabel() const { return text_; }

    // Taps beside the note close it only after this long.
    static constexpr float kArmDelay = 0.6f;

    ~SpecialNoteLayer() override;

protected:
    SpecialNoteLayer() = default;

private:
    bool onTouch(const engine::Vec2& location);

    engine::Node* background_ = nullptr;
    std::function<void()> onClosed_;
    engine::Node* base_ = nullptr;
    AdvLabel* text_ = nullptr;
    bool armed_ = false;
    std::string sheet_;  // the note folder's sheet, held while the note is open ("" before init)
};
