#pragma once
// The happiness meter of a chapter-5 visit: the visit's own clock, running down from 500 seconds while the
// player looks around and stopped while anyone talks. The visit scenes (story/VisitingScene) own one, step it
// each frame while their busy state is idle, and show what it reads: the meter's percentage and face. A tap on
// nothing costs 20 seconds once the clock has moved; a stay for gems starts it again from a full meter.
namespace visits {

// The moods the meter shows, in the figures' own codes.
enum VisitMood : int { kMoodHappy = 0, kMoodIrritated = 1, kMoodMad = 2, kMoodNormal = 4 };

class VisitClock {
public:
    static constexpr float kVisitLength = 500.0f;
    static constexpr float kMissedTapPenalty = 20.0f;

    // What the meter shows after a step.
    struct Reading {
        int percent = 100;         // the label's whole percent, truncated
        int mood = kMoodNormal;    // the face
        bool moodChanged = false;  // the face changes with this step
        bool timeUp = false;       // the time ran out with this step; the clock has stopped
    };

    // Runs from the start (elapsed 0) with a full meter; a stay calls it too.
    void start();
    // Stops without touching the time used (a visit opened in a tutorial never starts).
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }

    // Moves the clock on; nothing happens while it is stopped (the reading stays).
    Reading advance(float dt);
    // A tap that hit nothing: once the clock has moved since its (re)start it costs the penalty, and the meter
    // follows at once (time up included); before that, or while stopped, it costs nothing (false).
    bool applyMissedTap(Reading* after = nullptr);

    float elapsed() const { return elapsed_; }
    // Carries on from time used elsewhere (the arena's room and back); the next step reads the meter from it.
    void setElapsed(float seconds) { elapsed_ = seconds < 0 ? 0 : seconds; }
    int mood() const { return mood_; }
    // A stay's full meter, or the time-up's mad face, set from outside.
    void setMood(int mood) { mood_ = mood; }
    Reading reading() const { return last_; }

private:
    float elapsed_ = 0.0f;
    int mood_ = kMoodNormal;
    bool running_ = false;
    Reading last_;
};

// The meter's percentage for the time used: (length - elapsed) / length, truncated; 0 once it is used up.
int meterPercent(float elapsed, float length = VisitClock::kVisitLength);

}  // namespace visits
