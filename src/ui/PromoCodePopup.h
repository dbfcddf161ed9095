#pragma once
// The promo-code window the settings popup opens from its sticker. The player types a code and presses
// Redeem: the code is checked here first (length, characters, used before on this profile), then sent to
// the game server after a short wait under the spinner. A reward list pays gems or money (flying into the
// popup's meters, which then closes 2.5 s later) or a decoration (its gift popup; closing that closes this
// one). Errors are explained in a prompt and the player may try again. Without a game server configured,
// Redeem says so and sends nothing.
//
// While a code is on its way the popup cannot be closed (Escape and the close button do nothing), so an
// answer always finds it; should it leave anyway with its scene, the spinner goes with it and the answer is
// dropped.
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine::ui {
class TextField;
}

class PromoCodePopup : public PopupView {
public:
    static constexpr const char* SIZE_FRAME = "ui/frames/frame_promo_code";
    static constexpr const char* CODE_FIELD = "code_field";
    static constexpr const char* SEND_TIMER = "promo_code_timer";
    static constexpr const char* CLOSE_TIMER = "on_close";
    // The wait before a code goes out; every third try waits longer.
    static constexpr float kSendDelay = 4.0f;
    static constexpr float kSlowSendDelay = 15.0f;
    static constexpr float kCloseDelay = 2.5f;

    static PromoCodePopup* create();
    using PopupView::init;
    bool init() override;
    ~PromoCodePopup() override;

    void onExit() override;

    // Runs what the Redeem button does.
    void redeem();
    bool isWaiting() const { return waiting_; }
    AdvButton* getRedeemButton() const { return redeemButton_.get(); }
    engine::ui::TextField* getCodeField() const { return codeField_.get(); }

protected:
    PromoCodePopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    void send(const std::string& code);
    void onAnswer(const std::string& code, int kind, int errorCode, const std::string& rewards);
    void grantRewards(const std::string& rewards);
    void showError(const std::string& message);
    void stopWaiting();

    engine::RefPtr<AdvButton> redeemButton_;
    engine::RefPtr<AdvButton> fieldPanel_;
    engine::RefPtr<engine::ui::TextField> codeField_;
    int answerCount_ = 0;
    bool waiting_ = false;
    // Shared with the request under way; reset when the popup stops listening for it.
    std::shared_ptr<bool> listening_;
    // Lives as long as this popup; what may outlive it holds it weakly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
