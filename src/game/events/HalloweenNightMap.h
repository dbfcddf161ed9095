#pragma once
// The rules of the Halloween night map, without pictures: the fourteen nights' stored states, which button
// each night shows, claiming a won night, unlocking a missed one for gems, and where the map scrolls. The
// map scene (HalloweenPopup) and its nights (HalloweenNode) draw what these rules decide.
#include <cstdint>
#include <string>
#include <utility>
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
    // The night the player is at: the first one to enter, else the first to claim, else the first missed; -1
    // when none of them is left.
    static int currentNight(const std::vector<int32_t>& states);
    // A stretch of the map from `low` to `high` (in the map's points, 0 at its foot) that is seen clear in the
    // view up to `ceiling` (in the view's points: what lies above it there is covered).
    struct Room {
        float low = 0.0f, high = 0.0f, ceiling = 0.0f;
    };
    // Scroll positions to keep off: with the map's foot at a height strictly between `from` and `to` in the
    // view, something written on the map would lie under the header's buttons (or a button of the map under the
    // header's words).
    struct Span {
        float from = 0.0f, to = 0.0f;
    };
    // The scroll positions (where the map's foot lies in the view) that would cut one of the `stretches` (low,
    // high in the map's points) at the view's foot, `margin` above it included. The top is left to the header's
    // fading band, under which the map scrolls away.
    static std::vector<Span> footCuts(const std::vector<std::pair<float, float>>& stretches, float margin);
    // The scroll, in percent from the top, that shows every room whole above the view's `floor`, each as far
    // from the edges as the others allow, and as near as the map's ends allow; where they cannot all be whole
    // the first is shown alone. Of the places that show the rooms whole it takes the one nearest that middle
    // that keeps off every span to `avoid` (the middle when none does). `view` and `inner` are the view's and
    // the map's heights.
    static float scrollPercentShowing(const std::vector<Room>& rooms, const std::vector<Span>& avoid, float floor,
                                      float view, float inner);
    // The background's height under a scrolled map: `container` the inner container's y, `view` and `inner`
    // the view's and the map's heights, `background` the picture's height, `visible` the screen's.
    static float backgroundY(float container, float view, float inner, float background, float visible);

    // The states as stored: exactly 14, anything out of range read as locked.
    static std::vector<int32_t> normalised(const std::vector<int32_t>& states);
};
