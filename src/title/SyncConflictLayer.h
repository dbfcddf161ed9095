#pragma once
// Which save to keep after a sign-in, when the game on this computer and the one in the cloud disagree: two
// large buttons with the day and funds of each copy. No close button: the player chooses. The callback hears
// false for the local game and true for the cloud one, once; one press disables both buttons. When the cloud
// copy's figures could not be read the Cloud side says so and cannot be chosen, so the local game is never
// given up for an unknown one.
#include <functional>

#include "ui/PopupView.h"

class SyncConflictLayer : public PopupView {
public:
    static SyncConflictLayer* create(const std::function<void(bool useCloud)>& callback);
    using PopupView::init;
    bool init(const std::function<void(bool useCloud)>& callback);

    AdvButton* getLocalButton() const { return localButton_.get(); }
    AdvButton* getCloudButton() const { return cloudButton_.get(); }
    // The presses of the two buttons.
    void choose(bool useCloud);

protected:
    SyncConflictLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    AdvButton* makeChoice(const char* name, const std::string& title, const std::string& day, const std::string& funds,
                          float x);

    std::function<void(bool)> callback_;
    engine::RefPtr<AdvButton> localButton_;
    engine::RefPtr<AdvButton> cloudButton_;
    bool chosen_ = false;
};
