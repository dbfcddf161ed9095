#pragma once
// The Valentine proposal at the day's counter. A visitor asks the player to hide a ring in the pizza: the ring box
// stands beside the tablet button while the kitchen is open, and a click puts the ring on the pizza on the cutting
// table. The proposal itself is a cut scene: the screen fades to black, the shop plays the couple's three
// pictures, cinema bars slide in and a camera flash takes the keepsake photo; the next touch fades back to the
// shop, where the couple say their last line. The counter owns one for its life and hands it, once its shop and
// kitchen are made, the stage it plays on.
#include <functional>
#include <utility>

namespace engine {
class LayerColor;
class Node;
class RenderTexture;
}  // namespace engine
class KitchenLayer;
class ShopInteriorController;

class CounterProposal {
public:
    // What the proposal plays on and asks of the counter.
    struct Stage {
        engine::Node* counter = nullptr;
        ShopInteriorController* shop = nullptr;
        KitchenLayer* kitchen = nullptr;
        // What the ring box stands beside (the tablet button, else the order ticket).
        engine::Node* ringBoxAnchor = nullptr;
        // A picture of the counter as the screen shows it.
        std::function<engine::RenderTexture*()> capture;
        // The HUD shown again or hidden, as the kitchen's lessons do it.
        std::function<void(bool)> showHud;
        // The plain pointer, for the photo's touch.
        std::function<void()> arrowCursor;
    };

    void setStage(Stage stage) { stage_ = std::move(stage); }

    // The ring box; one per visit, hidden until the kitchen opens. Its click puts the ring on the pizza on the
    // cutting table, or says there is no pizza.
    void createRingBox();
    void onRingBoxClicked();
    // Shows the box with the kitchen; false when there is none.
    bool showRingBox();
    bool hasRingBox() const;
    void startRingWiggle();
    void stopRingWiggle();
    void removeRingBox();

    // The cut scene, up to the moment of the photo.
    void play();
    // The fade back from the proposal to the shop, where the couple say their last line.
    void end();
    // The keepsake photo with the proposal's date, pushed over a picture of the counter.
    void showPhoto();
    bool isRunning() const { return running_; }
    bool isRingUsed() const { return ringUsed_; }

private:
    void slideInBars();
    void onMoment();
    // The scene the cut scene covers (the counter without one).
    engine::Node* host() const;

    Stage stage_;
    engine::LayerColor* barBottom_ = nullptr;
    engine::LayerColor* barTop_ = nullptr;
    bool running_ = false;
    bool ringUsed_ = false;
};
