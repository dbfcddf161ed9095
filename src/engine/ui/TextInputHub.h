#pragma once
// Where typed text goes. The window forwards the text the keyboard produces (already composed by the system's
// input method, as UTF-8) and the editing keys to this one hub, and the hub hands them to the text field that
// currently has the keyboard. A field takes the keyboard with attach and gives it up with detach; attaching
// another field first detaches the previous one. While something is attached the hub asks SDL to deliver text
// input events (only when SDL's video part is running, so tests and headless runs never touch SDL).
//
// The window code feeds it like this:
//   SDL_TEXTINPUT                         -> insertText(event.text.text)
//   SDL_KEYDOWN of Backspace (and repeats) -> deleteBackward()
//   SDL_KEYDOWN of Return / keypad Enter   -> insertText("\n")   (a text field gives up the keyboard on it)
// One instance for the whole run, reached through getInstance().
#include <string>

#include "engine/base/Singleton.h"

namespace engine::ui {

// Something that can take the keyboard: the text field (and through it the edit box).
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // Text typed while attached; "\n" stands for the Return key.
    virtual void onTextInput(const std::string& utf8) = 0;
    virtual void onDeleteBackward() = 0;
    // The hub took the keyboard away (another target attached).
    virtual void onTextInputDetached() = 0;
};

class TextInputHub : public Singleton<TextInputHub> {
public:
    // Gives the keyboard to `target` (the previous target is detached first); true when it is attached.
    bool attach(TextInputTarget* target);
    // Takes the keyboard from `target` when it has it; the target is not called back.
    void detach(TextInputTarget* target);
    TextInputTarget* getAttached() const { return attached_; }
    bool isAttached(const TextInputTarget* target) const { return target && attached_ == target; }

    // Typed text for the attached target (dropped when none is attached).
    void insertText(const std::string& utf8);
    void deleteBackward();

    // Whether SDL was asked to send text input events (tests read it; false while SDL video is off).
    bool isSdlTextInputActive() const { return sdlTextInputActive_; }

private:
    friend class Singleton<TextInputHub>;
    TextInputHub() = default;
    void startSdlTextInput();
    void stopSdlTextInput();

    TextInputTarget* attached_ = nullptr;
    bool sdlTextInputActive_ = false;
};

}  // namespace engine::ui
