#pragma once
// The artifacts room behind the arena, a chapter-5 visit (VisitingScene) that carries on the arena's visit: it
// opens with the time the arena used and hands the time back when it closes. Behind two covers lie pieces 5
// and 6 of the stone slab; from the second act the golden pizza cutter lies here too, and the stolen dough's
// stand shows empty. The room's items are hidden in the picture. Octavia comes in as the host when the time
// runs out.
//
// The arena pushes createScene over itself; Back and Escape pop the room at once, Octavia's leave line fades it
// out. Either way `onClosed` hears the time used and whether the visit ended.
#include <functional>
#include <string>
#include <vector>

#include "story/VisitingScene.h"

class SceneArtifactsRoom : public VisitingScene {
public:
    using ClosedCallback = std::function<void(float elapsed, bool leftByDialogue)>;
    static constexpr int kFirstPiece = 5;
    static constexpr int kSecondPiece = 6;
    // The item that stays on its shelf once the cutter's story has begun.
    static constexpr int kItemGoneInAct2 = 26;

    static engine::Scene* createScene(float elapsed, const ClosedCallback& onClosed);
    static SceneArtifactsRoom* create();

    // ---- VisitingScene ----
    void buildScene() override;
    void createDialogueFigure() override;
    // Back and Escape leave at once, with no question and no music of its own.
    void confirmLeave() override;
    void onVisitTimeUp() override;

    // ---- CharacterDelegate ----
    void leaveVisitScene() override;
    void tryToStay() override;

    // ---- what tests read ----
    engine::Sprite* getPiece1() const { return piece1_; }
    engine::Sprite* getPiece1Cover() const { return piece1Cover_; }
    engine::Sprite* getPiece2() const { return piece2_; }
    engine::Sprite* getPiece2Compartment() const { return piece2Compartment_; }
    engine::Sprite* getPiece2Cover() const { return piece2Cover_; }
    engine::Sprite* getCutter() const { return cutter_; }
    const std::vector<engine::Node*>& getHotspots() const { return hotspots_; }

    ~SceneArtifactsRoom() override;

protected:
    SceneArtifactsRoom() = default;

private:
    bool onRoomTouch(engine::Touch* touch);
    void liftPiece1Cover();

    engine::Sprite* cutter_ = nullptr;
    engine::Sprite* piece1_ = nullptr;
    engine::Sprite* piece1Cover_ = nullptr;
    engine::Sprite* piece2_ = nullptr;
    engine::Sprite* piece2Compartment_ = nullptr;
    engine::Sprite* piece2Cover_ = nullptr;
    engine::Node* sparkles_[3] = {nullptr, nullptr, nullptr};
    std::vector<engine::Node*> hotspots_;
    bool found5_ = false, found6_ = false, act2_ = false;
    bool piece1Uncovered_ = false, piece2Uncovered_ = false;
    bool leftByDialogue_ = false;
    ClosedCallback onClosed_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> roomListener_;
};
