#pragma once
// The full-screen cutscene of the sealed dough: Octavia's Cheeser says three lines in front of the fire, then
// the fire flares and the seal takes. Shown over the running scene while the kitchen's seal box explodes, it
// swallows every touch, pauses the music (back when it goes), runs its done callback once 1.3 s into its ending
// and removes itself. The kitchen creates it through the screen links and finishes the boxing in the callback.
#include <functional>
#include <vector>

#include "story/StoryCutscene.h"

class SealDoughCutscene : public StoryCutscene {
public:
    static SealDoughCutscene* create(std::function<void()> done);
    using engine::Node::init;
    virtual bool init(std::function<void()> done);

protected:
    SealDoughCutscene() = default;

private:
    void buildPicture();
    void start();
    // Pose p with the text of misc line `lineKey`, the pose's fire when `fire`, in bubble b.
    void sayLine(int pose, const char* lineKey, bool fire, int bubble);
    void climax();

    engine::Node* black_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* fire_ = nullptr;
    engine::Sprite* pose_ = nullptr;
    engine::Sprite* poseFire_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    float scale_ = 1.0f;
    // The fire's frames 5 to 10, kept for the climax.
    std::vector<engine::SpriteFrame*> climaxFire_;
};
