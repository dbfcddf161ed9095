#pragma once
// When the Halloween bat swarm (BatOverlay) sends its bats: every 0.2 s a tick, growing swarms while the
// screen is being covered, shrinking ones (already partway across) while it is being revealed. The overlay
// asks this clock each frame and draws what it answers.
class BatSwarmClock {
public:
    static constexpr float kTickSeconds = 0.2f;
    // The reveal starts with this many ticks at once so the swarm is already flying when the screen shows.
    static constexpr int kPrewarmTicks = 5;
    static constexpr float kPrewarmStep = 0.21f;

    struct Tick {
        bool happened = false;   // false between ticks
        int bats = 0;            // how many bats to send now
        float advance = 0.0f;    // how far along its path each starts (only above 0 counts)
        bool swarmOver = false;  // revealing and no bats are due any more: the owner may be told
    };

    explicit BatSwarmClock(bool reveal) : reveal_(reveal) {}
    Tick update(float dt);
    float elapsed() const { return elapsed_; }

private:
    bool reveal_;
    float elapsed_ = 0.0f;
    float lastSpawn_ = 0.0f;  // 0: no tick yet
};
