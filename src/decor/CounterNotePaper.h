#pragma once
// A folded note a story visitor leaves on the counter, with a hand pointing at it. The first tap fades it away
// and runs the callback given to show (the shop view then opens the note over the counter); later taps, also
// while it fades, do nothing. The shop view places one paper per note.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CounterNotePaper : public engine::Node {
public:
    // The paper of a note folder ("ScribbledNote", "SpecialNote"); null when it cannot be made.
    static CounterNotePaper* create(const std::string& spriteFolder);

    // Stores the callback and lets the paper arrive with a squash.
    void show(std::function<void()> onOpened);
    // The player's tap.
    void onTap();

    bool isActive() const { return active_; }
    engine::Sprite* getNote() const { return note_; }
    engine::Sprite* getHand() const { return hand_; }

    static constexpr float kFadeSeconds = 0.75f;

    ~CounterNotePaper() override;

protected:
    CounterNotePaper() = default;
    bool initPaper(const std::string& spriteFolder);

private:
    void pointAt(const engine::Vec2& target);
    void removeHand();

    engine::Sprite* note_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    bool active_ = true;
    std::function<void()> onOpened_;
    std::string sheet_;  // the folder's sheet, held while the paper lives ("" before init)
};
