#pragma once
// The counter's music: the day's tune, or the shop's playing music decoration in its place, faded in over what
// played before under the counter's music action, so a new change replaces one still fading. The counter owns one
// for its life and hands it, once its shop is made, the node it fades on and the shop.
#include <string>

namespace engine {
class Node;
}  // namespace engine
class ShopInteriorController;

class CounterMusic {
public:
    void setStage(engine::Node* counter, ShopInteriorController* shop) {
        counter_ = counter;
        shop_ = shop;
    }
    // Fades out (2 s, or 1 s at the start of the day, which then plays its jingle) and plays the day's choice.
    void change(bool startOfDay);
    // Fades for `fadeSeconds` and plays the stored tune (or the decoration's) again.
    void restore(float fadeSeconds);
    // A music decoration started, stopped or went away: a changed choice fades in over 1 s.
    void check();

private:
    engine::Node* counter_ = nullptr;
    ShopInteriorController* shop_ = nullptr;
    std::string musicName_;
    // What the counter last chose to play: the day's tune or a music decoration's track.
    std::string musicChoice_;
};
