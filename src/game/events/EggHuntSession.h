#pragma once
// The rules of one Easter egg hunt, without pictures: which garden spots hide this hunt's eggs, the 30-second
// clock, the guard against tapping everywhere at once, the gem price of more time, and what leaving is worth
// for the day's egg progress. EggHuntLayer draws the garden and feeds this model the player's taps and the
// frame time; the tests drive it directly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Picks the spots of a fresh hunt: four regular spots (0..29) and one special one (100..105, 200..202), never a
// spot of the previous hunt; the first hunt of a player (the lesson) always hides its first egg at spot 0.
class EggHuntSpots {
public:
    static constexpr int kRegularEggs = 4;
    static constexpr int kSpecialEggs = 1;
    static constexpr int kTutorialSpot = 0;

    struct Choice {
        std::vector<int> spots;  // in placement order
        std::string usedText;    // what the profile keeps for the next hunt: each spot followed by ","
    };

    // `lastHunt` is the stored text of the previous hunt's spots; `seed` seeds the shuffle; `spotExists` says
    // whether the garden picture has a spot (spots without a picture are left out of the hunt).
    static Choice choose(const std::string& lastHunt, bool tutorialPending, uint32_t seed,
                         const std::function<bool(int)>& spotExists = {});
    // The spots named by a stored text; anything that is not a number is skipped.
    static std::vector<int> parseUsed(const std::string& text);
    static std::vector<int> regularSpots();
    static std::vector<int> specialSpots();
};

// One hunt's clock, taps and purchases. The clock starts paused (the countdown and the lesson run first).
class EggHuntSession {
public:
    static constexpr int kEggsPerHunt = 5;
    static constexpr float kClockSeconds = 30.0f;
    // A tap this many times without a pause means the player is tapping blindly: taps are ignored for a while.
    static constexpr int kTapsBeforeBlock = 31;
    static constexpr float kBlockSeconds = 3.0f;
    static constexpr int kFirstMoreTimePrice = 1;
    // A hunt finished within this many seconds in all earns the "born to hunt" statistic.
    static constexpr float kQuickHuntSeconds = 10.0f;
    // The event-task progress kind of found eggs, and what one found egg is worth.
    static constexpr int kEggProgressKind = 19;
    static constexpr int kProgressPerEgg = 10;

    enum class Tap { Ignored, Counts, Blocked, TooFast };

    // Advances the clock while it runs; true on the frame the time runs out (the clock then pauses).
    bool tick(float dt);
    // The part of the clock used up, in whole seconds only (0, 1/30, 2/30 ...), for the timer circle.
    float elapsedFraction() const;
    // The seconds left with hundredths, as the timer shows them.
    std::string secondsText() const;

    // A tap while the hunt runs; Counts means the tap may collect an egg. Blocked and TooFast show the
    // "too fast" note; TooFast starts the block, which clearBlock() ends kBlockSeconds later.
    Tap tap();
    void clearBlock();

    // One egg found; true when that was the last one (the clock stops at that tap).
    bool collect();

    // More time for gems: true (and the next price doubles) when `gems` cover the price.
    bool canBuyMoreTime(int32_t gems) const { return gems >= price_; }
    void buyMoreTime();
    // Retry: a fresh hunt with the price back at one gem.
    void restart();

    // The whole time the hunt took, each purchase of more time counting as a full clock.
    float timeTaken() const;
    bool isQuickHunt() const { return timeTaken() < kQuickHuntSeconds; }

    // What leaving is worth: the event progress reported now and the eggs of the day still claimable after.
    struct Leaving {
        int32_t progress = 0;
        int32_t claimableAfter = 0;
    };
    static Leaving leave(int32_t claimable, int found);
    // The day's eggs found so far, as the counter's button and the popups count them.
    static int eggsFoundToday(int32_t claimable);

    void start() { paused_ = false; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    float timeLeft() const { return timeLeft_; }
    int found() const { return found_; }
    int taps() const { return taps_; }
    bool isBlocked() const { return blocked_; }
    int32_t moreTimePrice() const { return price_; }
    int moreTimePurchases() const { return purchases_; }

private:
    float timeLeft_ = kClockSeconds;
    bool paused_ = true;
    int found_ = 0;
    int taps_ = 0;
    bool blocked_ = false;
    int32_t price_ = kFirstMoreTimePrice;
    int purchases_ = 0;
};
