#pragma once
// The arena's cutscene: the artifacts room seen from inside while Octavia raises her hand and the view pans over
// the room and back. The arena adds it over itself when Octavia's dialogue asks for it; it lets touches through,
// runs its done callback once 1.3 s into its ending and removes itself.
#include <functional>

#include "story/StoryCutscene.h"

class Character;

class ShowZArenaCutscene : public StoryCutscene {
public:
    static ShowZArenaCutscene* create(std::function<void()> done);
    using engine::Node::init;
    virtual bool init(std::function<void()> done);

protected:
    ShowZArenaCutscene() = default;

private:
    void buildPicture();
    void entrance();
    void handUp();

    engine::Sprite* background_ = nullptr;
    Character* octavia_ = nullptr;
};
