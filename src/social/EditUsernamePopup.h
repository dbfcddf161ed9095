#pragma once
// The popup in which the player picks a new username: a field that keeps letters and digits only (at most
// twelve), the rules under it, and a confirm button that is free the first time and costs five gems after.
// The name is checked here (no bad word, six letters at least, gems enough) and then by the server, which
// refuses names in use; gems are charged only once the server took the name. Opened by the own profile card
// over the running scene; the checks are game/social/SocialHubRules.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/TextField.h"
#include "ui/PopupView.h"

class ServerMessage;

class EditUsernamePopup : public PopupView, public engine::ui::EditBoxDelegate {
public:
    // The two values place the popup's gem meter.
    static EditUsernamePopup* create(float gemMeterX, float gemMeterY);
    using PopupView::init;
    virtual bool init(float gemMeterX, float gemMeterY);

    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;

    engine::ui::TextField* getTextField() const { return field_.get(); }
    AdvButton* getConfirmButton() const { return confirm_.get(); }

protected:
    EditUsernamePopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent(float gemMeterX, float gemMeterY);
    void onTextFieldEvent(engine::ui::TextField::EventType type);
    void onConfirm(bool free);
    void onChangeAnswer(const ServerMessage* answer, const std::string& name, bool free);

    std::vector<std::string> badWords_;
    std::string currentName_;
    engine::RefPtr<engine::ui::TextField> field_;
    engine::RefPtr<AdvButton> fieldFrame_, confirm_;
};
