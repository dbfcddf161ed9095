#pragma once
// What chapter 5's full-screen cutscenes share: the completion callback, the cover layer that hides the changes
// of picture, the optional touch blocker that keeps the scene beneath from hearing touches, the sprite sheet it
// holds, the music it pauses, and the common ending (the cover flashes, the picture goes while the screen is
// covered, the callback runs once and the cutscene leaves its parent). Each cutscene (SealDoughCutscene,
// ShowZArenaCutscene, StealDoughCutscene, ZArenaFlyCutscene) builds its picture and timeline on top of it; the
// caller only adds the node.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class SpriteFrame;
class Sprite;
}  // namespace engine

class StoryCutscene : public engine::Node {
public:
    // The common ending: the callback runs this long after it starts.
    static constexpr float kEndingSeconds = 1.3f;
    // The picture turns invisible this far into the ending, while the cover is fully opaque.
    static constexpr float kPictureGoesAt = 0.6f;

    engine::LayerColor* getCover() const { return cover_; }
    bool isEnding() const { return ending_; }

protected:
    struct Setup {
        std::string sheet;  // loaded here, released on destruction ("" for none)
        engine::Color4B coverColour;
        int coverZ = 0;
        bool blockTouches = true;
        bool pauseMusic = false;
    };
    StoryCutscene() = default;
    ~StoryCutscene() override;
    bool initCutscene(std::function<void()> done, const Setup& setup);

    // Marks the ending begun (false when it already was).
    bool beginEnding();
    // Loads a sheet now and releases it with the cutscene.
    void holdSheet(const std::string& sheet);
    // Starts the common ending; `picture` turns invisible at kPictureGoesAt.
    void runCommonEnding(const std::vector<engine::Node*>& picture);
    // Runs the callback (once) and leaves the parent.
    void finish();
    // The frames "<prefix><n>" that the cache knows for n in `numbers`, ending at the first missing one.
    static std::vector<engine::SpriteFrame*> framesUntilGap(const std::string& prefix, const std::vector<int>& numbers,
                                                            bool twoDigits);
    static std::vector<int> range(int first, int last);
    // A full-screen picture file scaled to the visible width and centred; an empty sprite when missing.
    static engine::Sprite* widePicture(const std::string& file);

    engine::LayerColor* cover_ = nullptr;

private:
    std::function<void()> done_;
    std::string sheet_;
    bool musicPaused_ = false;
    bool ending_ = false;
    bool finished_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> blocker_;
};
