#pragma once
// The rules of the Halloween night map, without pictures: the fourteen nights' stored states, which button
// each night shows, claiming a won night, unlocking a missed one for gems, and where the map scrolls. The
// map scene (HalloweenPopup) and its nights (HalloweenNode) draw what these rules decide.
#include <cstdint>
#include <string>
#include <vector>

class HalloweenNightMap {
public:
    static constexpr int kNights = 14;
    // The night states as the profile's 14-digit text keeps them.
    enum State : int32_t { Locked = 0, Available = 1, Won = 2, Claimed = 3, Missed = 4 };
    // Unlocking a missed night costs this many gems.
    static constexpr int32_t kUnlockGems = 2;

    // What a night's node shows for its state.
    enum class Caption { None, Enter, Claim, Unlock, ElixirCost };
    enum class ButtonLook { Green, Yellow, Gray };
    enum class StatusBox { None, Locked, Completed };
    struct NodeLook {
        bool buttonVisible = true;
        bool buttonEnabled = true;
        Caption caption = Caption::None;
        ButtonLook look = ButtonLook::Green;
        StatusBox status = StatusBox::None;
        bool lockIcon = false;
        bool claimedIcon = false;
        bool lockedPicture = false;  // the night's picture in its locked form
    };

    // The look of night `index` among `states`; in preview only won nights keep their (Claim) button.
    static NodeLook lookOf(const std::vector<int32_t>& states, int index, bool preview);

    // The lowest night whose state is `state`, or -1.
    static int findFirstNightWithStatus(const std::vector<int32_t>& states, int32_t state);
    // Nights won, claimed or not.
    static int countWonNights(const std::vector<int32_t>& states);

    // Claims night `index`: a won night becomes claimed (true); any other state is left alone (false).
    static bool claim(std::vector<int32_t>& states, int index);
    enum class Unlock { Done, NotEnoughGems, NotMissed };
    // Unlocks a missed night for kUnlockGems when `gems` cover them.
    static Unlock unlock(std::vector<int32_t>& states, int index, int32_t gems);

    // The map's opening scroll, in percent from the top: the more nights won, the higher it starts.
    static float openingScrollPercent(int wonNights, int rows);
    // The background's height under a scrolled map: `container` the inner container's y, `view` and `inner`
    // the view's and the map's heights, `background` the picture's height, `visible` the screen's.
    static float backgroundY(float container, float view, float inner, float background, float visible);

    // The states as stored: exactly 14, anything out of range read as locked.
    static std::vector<int32_t> normalised(const std::vector<int32_t>& states);
};
