#pragma once
// The oven's clock, without pictures: how long the belt takes to carry a pizza one bar further, the booster's
// countdown and which dial frame it shows, and the phases the belt and the golden oven's lights are drawn at.
// The kitchen owns one, sets the belt's speed from the day's bake time (or the booster's) and moves it on every
// frame before it draws the oven.
class OvenTiming {
public:
    // The booster's dial has fourteen steps: frames 00 to 13 while it runs.
    static constexpr int kDialSteps = 14;

    // The distance between two belt bars, in layer units.
    void setBarSpacing(float spacing) { barSpacing_ = spacing; }
    float getBarSpacing() const { return barSpacing_; }
    // The belt runs at `speed` layer units a second; a speed that is not positive changes nothing.
    void setSpeed(float speed);
    // Layer units a second; 0 while no speed was set.
    float getSpeed() const;
    // Seconds the belt takes to move one bar spacing; 0 while no speed was set.
    float getStepTime() const { return stepTime_; }

    // The booster runs for `seconds` from now.
    void startBooster(float seconds);
    bool isBoosting() const { return boosterLeft_ > 0.0f; }
    // Moves the clock on by dt; true when the booster ran out during this step.
    bool advance(float dt);
    // The dial frame of the running booster, 0 at its start up to 13; -1 while no booster runs.
    int getDialFrame() const;

    // How far the belt has moved through one bar's travel, 0 up to 1, at the kitchen's scale (a smaller kitchen
    // shows a shorter travel in the same time); 0 while the belt does not run.
    float getBeltPhase(float kitchenScale) const;
    // Which of the golden oven's two light frames shows: they change every half second.
    bool isGoldenBlinkOn() const;

private:
    float barSpacing_ = 0.0f;
    float stepTime_ = 0.0f;
    float elapsed_ = 0.0f;
    float boosterLeft_ = 0.0f;
    float boosterDuration_ = 0.0f;
};
