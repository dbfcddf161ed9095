#pragma once
// The screen that shows what the player just obtained in the chapter-5 investigation (an item, a piece of
// evidence, the note, a piece of the stone slab) over a dimmed picture of the scene they were in. A touch
// anywhere closes it, once: a layer made by one of the scene factories pops its scene, one made by create()
// and added by hand removes itself; then the close callback runs. The game-state manager's collecting rules
// build the scene and push it (through the screen links, game/ScreenLinks.h, that app/ScreenWiring.cpp wires),
// with a picture of the scene the player was in as the background.
//
// Three forms: an item (its icon, with the name and the description to the right), a stone-slab piece (the
// same with the piece's picture, the slab's name and the puzzle's description), and a handwritten note (the
// note's picture with the text written on it, shrunk to fit). Each has "You have collected" above and
// "Touch to close" below. The layer holds the "CollectionIconSprites" sheet while it exists.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "ui/BaseScene.h"

namespace engine {
class Node;
class Scene;
class EventListenerTouchOneByOne;
}  // namespace engine

class GotItemLayer : public BaseScene {
public:
    using CloseCallback = std::function<void()>;

    static GotItemLayer* create(CloseCallback onClose);
    virtual bool init(CloseCallback onClose);

    // Scenes for the caller to push. `background` (may be null) is put beneath the layer, centred.
    static engine::Scene* createItemScene(engine::Node* background, const std::string& iconFrame,
                                          const std::string& name, const std::string& description,
                                          CloseCallback onClose);
    // The note form: the note text alone (the name is not shown).
    static engine::Scene* createNoteScene(engine::Node* background, const std::string& name, const std::string& note,
                                          CloseCallback onClose);
    // A stone-slab piece (1 to 7): its picture, the slab's name and the puzzle's description.
    static engine::Scene* createStonePieceScene(engine::Node* background, int piece, CloseCallback onClose);

    // The item form: the title, the icon, the name and the description (either text may be empty), the footer.
    void showContent(const std::string& iconFrame, const std::string& name, const std::string& description);
    // The note form: the title, the note with its text, the footer.
    void showNote(const std::string& note);
    // Closes as a touch does; a second call does nothing.
    void close();

protected:
    GotItemLayer() = default;
    ~GotItemLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    static engine::Scene* wrapInScene(GotItemLayer* layer, engine::Node* background);
    // A white label in the language's bitmap font at 0.7 of its size, in a box, named.
    engine::Node* addText(const std::string& text, const std::string& name, const engine::Size& box,
                          const engine::Vec2& position, bool leftAligned);
    void addTitleAndFooter();

    CloseCallback onClose_;
    bool ownsScene_ = false;
    bool closed_ = false;
    bool sheetLoaded_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
