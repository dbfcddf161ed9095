#pragma once
// What the story asks of the shop's props and the kitchen at the counter, where there is nothing for the counter
// itself to decide: the counter plant's steps, the flower vase, the note on the counter, the kitchen's lessons
// armed for the coming order and the review put on the last pizza. The counter owns one for its life and hands it
// its shop and kitchen once they are made; a step that waits for a prop that is not there goes on at once.
#include <functional>
#include <string>

class KitchenLayer;
class ShopInteriorController;

class CounterShopProps {
public:
    void setStage(ShopInteriorController* shop, KitchenLayer* kitchen) {
        shop_ = shop;
        kitchen_ = kitchen;
    }

    void hidePlantStatus();
    void waterPlant(const std::function<void()>& onDone);
    void harvestPlant(const std::function<void()>& onDone);
    void markPlantReady();
    void replacePlant(int decorationId);
    void celebrateVase();
    // The note's title names its paper ("ScribbledNote", "SpecialNote").
    void showNote(const std::string& title, const std::string& text, const std::function<void()>& onClose);
    // The served customer's verdict goes onto the newest pizza the kitchen recorded.
    void postReview(int stars, const std::string& characterName, int gender, int variant);
    void startHalfAndHalfLesson();
    // The lesson starts in the kitchen when the player first picks pepperoni for this order, on a fresh pizza: raw
    // pizzas already on the spots go back (their dough paid back) so the lesson is followed from the dough.
    void setPepperoniLesson(bool on);

private:
    ShopInteriorController* shop_ = nullptr;
    KitchenLayer* kitchen_ = nullptr;
};
