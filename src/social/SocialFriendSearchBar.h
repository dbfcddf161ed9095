#pragma once
// The text field in which the player types a name to look for in the social hub's lists: a pressable frame
// with a magnifier, a grey placeholder and a one-line field of at most 20 characters. The friend section puts
// a search button beside it that reads its text. Every live bar is known, so the hub can take the keyboard
// from all of them at once when it changes sections.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/TextField.h"
#include "ui/AdvButton.h"

class AdvLabel;

class SocialFriendSearchBar : public AdvButton, public engine::ui::EditBoxDelegate {
public:
    static constexpr const char* kFrame = "Social/frame_search_bar";
    static constexpr const char* kIconFrame = "Social/icon_search";
    static constexpr int kMaxLength = 20;

    static SocialFriendSearchBar* create(const engine::Size& size, const std::string& placeholder);
    ~SocialFriendSearchBar() override;
    using AdvButton::init;
    virtual bool init(const std::string& placeholder);

    // The typed text; empty without a field.
    std::string getText() const;
    // Takes the keyboard from every live bar.
    static void detachAllFromIME();
    // The bars alive now (the hub's sections and tests).
    static const std::vector<SocialFriendSearchBar*>& liveBars();

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    engine::ui::TextField* getTextField() const { return textField_.get(); }
    bool isPlaceholderShown() const;

protected:
    SocialFriendSearchBar();
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::RefPtr<engine::ui::TextField> textField_;
    engine::RefPtr<AdvLabel> placeholder_;
    bool holdsSheets_ = false;
};
