#pragma once
// The notice that a newer version of the game is out, shown by the loading sequence when the server's version
// check says so: the pizza boy on the ribbon, the old and the new game icon, an Update button that opens the
// game's store page (the popup stays) and an underlined "Later" that closes it when a touch begins and ends on
// it. However the popup goes, its callback runs once when it is destroyed and the loading goes on.
#include <functional>

#include "ui/PopupView.h"

class UpdateAvailableLayer : public PopupView {
public:
    static constexpr const char* SHEET = "Update Reward Sprites";

    static UpdateAvailableLayer* create(const std::function<void()>& callback);
    using PopupView::init;
    bool init(const std::function<void()>& callback);
    ~UpdateAvailableLayer() override;

    AdvButton* getAcceptButton() const { return acceptButton_.get(); }
    AdvLabel* getDeclineLabel() const { return declineLabel_.get(); }

protected:
    UpdateAvailableLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildBody();

    std::function<void()> callback_;
    engine::RefPtr<AdvButton> acceptButton_;
    engine::RefPtr<AdvLabel> declineLabel_;
    bool sheetLoaded_ = false;
};
