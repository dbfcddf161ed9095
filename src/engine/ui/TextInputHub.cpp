/*
 * Routes typed text to the one attached target and switches SDL's text input on and off along with
 * it.
 */
#include "engine/ui/TextInputHub.h"

#include <SDL.h>

namespace engine::ui {

bool TextInputHub::attach(TextInputTarget* target) {
    if (!target) return false;
    if (attached_ == target) return true;
    if (TextInputTarget* previous = attached_) {
        // Cleared before the callback, so a detach call made from inside it finds nothing attached
        // and returns without stopping SDL.
        attached_ = nullptr;
        previous->onTextInputDetached();
        // The previous target may have attached something else from its callback; this request wins.
    }
    attached_ = target;
    startSdlTextInput();
    return true;
}

void TextInputHub::detach(TextInputTarget* target) {
    if (!target || attached_ != target) return;
    attached_ = nullptr;
    stopSdlTextInput();
}

void TextInputHub::insertText(const std::string& utf8) {
    if (attached_ && !utf8.empty()) attached_->onTextInput(utf8);
}

void TextInputHub::deleteBackward() {
    if (attached_) attached_->onDeleteBackward();
}

void TextInputHub::startSdlTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_StartTextInput();
    sdlTextInputActive_ = true;
}

void TextInputHub::stopSdlTextInput() {
    if (!sdlTextInputActive_) return;
    // Reset even when SDL's video part has already shut down, in which case there is nothing to
    // stop.
    sdlTextInputActive_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

}  // namespace engine::ui
