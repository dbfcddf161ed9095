#pragma once
// The arena, a chapter-5 visit (VisitingScene) where Octavia receives the player: the tall picture of the
// arena under its animated glitter, Octavia standing by the ring, the diary (from the third act) and the
// lockpick to find, the items hidden in the picture, and the door to the artifacts room that Octavia's
// dialogue unlocks. The open door pushes the room (SceneArtifactsRoom), which carries on the visit's clock.
// Octavia's dialogue can also play the arena's cutscene (the hidden room seen from inside) and end the day with
// the sealing dough's failure.
//
// Every visiting character without a place of its own opens here (the collection app's visit button, through
// createScene).
#include <string>
#include <vector>

#include "story/VisitingScene.h"

class SceneZArena : public VisitingScene {
public:
    static constexpr const char* kRoomOpenLock = "ch5_artifact_room_open";
    static constexpr const char* kSubmitFirstVisit = "Ch5_octavia_submit_first";
    // The glitter: one new speck every kGlitterEvery seconds, each living twice kGlitterSeconds.
    static constexpr float kGlitterSeconds = 5.0f;
    static constexpr float kGlitterEvery = 0.15f;

    static engine::Scene* createScene(const std::string& visitId, bool investigationVisit);
    static SceneZArena* create(const std::string& visitId, bool investigationVisit);

    // ---- VisitingScene ----
    void buildScene() override;
    void showFullBodyFigure(float duration, const std::function<void()>& done) override;
    void hideFullBodyFigure(float duration, const std::function<void()>& done) override;
    void createDialogueFigure() override;
    void onVisitTimeUp() override;

    // ---- CharacterDelegate ----
    void tryToStay() override;
    // Octavia unlocks the artifacts room (once); the next talk of this visit is her submission visit.
    void openArtifactsRoom() override;
    // Octavia steps aside, the camera pans, a second Octavia raises her hand at the door, and the room's
    // cutscene plays; then she comes back and speaks.
    void playZArenaCutscene() override;
    void showSpecialChallengeFailed() override;

    // ---- the visit tutorial (step 119 to 120) ----
    void showArenaVisitHint() override;

    // ---- what tests read ----
    engine::Sprite* getDoor() const { return door_; }
    engine::Sprite* getDiary() const { return diary_; }
    engine::Sprite* getLockpick() const { return lockpick_; }
    engine::Node* getGlitter() const { return glitter_; }
    const std::vector<engine::Node*>& getHotspots() const { return hotspots_; }
    bool isRoomOpen() const { return roomOpen_; }

    ~SceneZArena() override;

protected:
    SceneZArena() = default;

private:
    bool onArenaTouch(engine::Touch* touch);
    void spawnGlitter();
    void openRoomScene();
    void openingChecks();

    engine::Sprite* front_ = nullptr;
    engine::Sprite* door_ = nullptr;
    engine::Sprite* diary_ = nullptr;
    engine::Sprite* lockpick_ = nullptr;
    engine::Node* diaryHighlight_ = nullptr;
    engine::Node* lockpickHighlight_ = nullptr;
    engine::Node* glitter_ = nullptr;
    std::vector<engine::Node*> hotspots_;
    engine::Size glitterArea_;
    bool roomOpen_ = false;
    int act_ = 0;
    bool lockpickHintDue_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> arenaListener_;
};
