#pragma once
// What a screen hears from an EditBox it listens to: editing began, the text changed (on every letter typed
// or removed), editing ended (with how it ended), and the closing "return" notice that follows every end of
// editing. Every handler has an empty default, so a screen overrides only what it needs.
#include <string>

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    virtual void editBoxEditingDidEndWithAction(EditBox* editBox, EditBoxEndAction action) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxReturn(EditBox* editBox) {}
};

}  // namespace engine::ui
