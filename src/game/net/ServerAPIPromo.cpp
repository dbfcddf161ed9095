// The promo-code request: the code and the fixed text go to the game server over HTTP, and the answer comes
// back as a reward list or an error code.
#include <cctype>
#include <utility>

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace server_api_promo_detail {

// An answer is one short line; anything longer is not ours.
constexpr size_t kMaxAnswerBytes = 4096;
constexpr int kConnectSeconds = 15;
constexpr long kHttpOk = 200;

std::string formEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += char(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

// "reward <list>" or "error <code>"; anything else reads as no answer.
ServerAPI::PromoAnswer readAnswer(const std::string& body) {
    ServerAPI::PromoAnswer answer;
    if (body.rfind("reward ", 0) == 0) {
        answer.kind = ServerAPI::PromoAnswer::Kind::Reward;
        answer.rewards = body.substr(7);
    } else if (body.rfind("error ", 0) == 0 && body.size() > 6 && body.size() <= 12) {
        int code = 0;
        for (size_t i = 6; i < body.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(body[i]))) return ServerAPI::PromoAnswer();
            code = code * 10 + (body[i] - '0');
        }
        answer.kind = ServerAPI::PromoAnswer::Kind::Error;
        answer.errorCode = code;
    }
    return answer;
}

}  // namespace server_api_promo_detail

std::string ServerAPI::promoServerUrl() {
    const std::string& server = platform::GameSettings::getInstance().serverUrl();
    if (server.empty()) return "";
    return server + (server.back() == '/' ? "" : "/") + "promo";
}

void ServerAPI::redeemPromoCode(const std::string& code, const std::string& fixedText, PromoCallback callback) {
    namespace d = server_api_promo_detail;
    const std::string url = promoServerUrl();
    if (url.empty()) return;
    // stand-in: W3's promo request (the server's message envelope) replaces this form post and its answer line.
    const std::string body = "tag=" + d::formEscape(fixedText) + "&code=" + d::formEscape(code);
    auto* request = engine::network::HttpRequest::create();
    request->setRequestType(engine::network::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    request->setRequestData(body.data(), body.size());
    request->setMaxResponseSize(d::kMaxAnswerBytes);
    request->setResponseCallback([callback = std::move(callback)](engine::network::HttpClient*,
                                                                  engine::network::HttpResponse* response) {
        if (!callback) return;
        PromoAnswer answer;
        if (!response->isSucceed() || response->getResponseCode() == 0) {
            answer.kind = PromoAnswer::Kind::Error;
            answer.errorCode = ErrorMessage::kNoAnswerCode;
        } else if (response->getResponseCode() == d::kHttpOk) {
            const std::vector<char>& data = *response->getResponseData();
            answer = d::readAnswer(std::string(data.begin(), data.end()));
        }
        callback(answer);
    });
    engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
    client->setTimeoutForConnect(d::kConnectSeconds);
    client->send(request);
}
