// The promo-code request: the fixed text and the code go to the game server as their message, and the answer
// comes back as a reward list or an error code.
#include <utility>

#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace server_api_promo_detail {

constexpr int kConnectSeconds = 15;

// The reward answer's list, an error answer's code (8: no connection), or nothing readable for any other kind.
ServerAPI::PromoAnswer readAnswer(const ServerMessage* message) {
    ServerAPI::PromoAnswer answer;
    if (!message) return answer;
    if (message->getMessageId() == RedeemPromoCodeResponse::kMessageId) {
        answer.kind = ServerAPI::PromoAnswer::Kind::Reward;
        answer.rewards = static_cast<const RedeemPromoCodeResponse*>(message)->text(0);
    } else if (message->getMessageId() == ErrorMessage::kMessageId) {
        answer.kind = ServerAPI::PromoAnswer::Kind::Error;
        answer.errorCode = static_cast<const ErrorMessage*>(message)->getCode();
    }
    return answer;
}

}  // namespace server_api_promo_detail

std::string ServerAPI::promoServerUrl() { return platform::GameSettings::getInstance().serverUrl(); }

void ServerAPI::redeemPromoCode(const std::string& code, const std::string& fixedText, PromoCallback callback) {
    if (promoServerUrl().empty()) {
        // Nothing can be sent: the caller hears "no connection" at once and stops waiting.
        ServerAPI::PromoAnswer none;
        none.kind = ServerAPI::PromoAnswer::Kind::Error;
        none.errorCode = ErrorMessage::kNoAnswerCode;
        if (callback) callback(none);
        return;
    }
    sendToGameServer(RedeemPromoCodeRequest(fixedText, code), server_api_promo_detail::kConnectSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (callback) callback(server_api_promo_detail::readAnswer(answer));
                     });
}
