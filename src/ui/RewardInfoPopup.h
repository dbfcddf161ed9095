#pragma once
// The window that explains a resource reward (money, gems, oven booster, ad tickets, avocado seeds, the
// avocado permit) when the player taps its icon on an event screen: the resource's picture ("RewardInfo/"
// followed by the kind), its name, a description and the footnote every reward shares. RewardManager picks
// the texts and makes it; the caller adds it over its screen. The popup holds the "RewardInfo" sheet from
// creation to destruction.
#include <string>

#include "ui/PopupView.h"

class RewardInfoPopup : public PopupView {
public:
    static constexpr const char* SHEET = "RewardInfo";
    static constexpr const char* SIZE_FRAME = "ui/frames/rewardInfo_frame";

    // Null when the window cannot be made.
    static RewardInfoPopup* create(const std::string& image, const std::string& title, const std::string& description);
    using PopupView::init;
    virtual bool initInfo(const std::string& image, const std::string& title, const std::string& description);
    // Gives the "RewardInfo" sheet back.
    ~RewardInfoPopup() override;

protected:
    RewardInfoPopup() = default;

private:
    bool sheetLoaded_ = false;
};
