#pragma once
// The answer to one HttpRequest, made by the HTTP client and handed to the request's callback on the main
// loop. It keeps its request alive. A request succeeded when the transfer completed and the server answered
// with a 2xx status; otherwise the error buffer says why.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine::network {

class HttpResponse : public engine::Ref {
public:
    static HttpResponse* create(HttpRequest* request) { return engine::createAndInit<HttpResponse>(request); }
    HttpResponse() = default;
    bool init(HttpRequest* request) {
        request_ = request;
        return true;
    }

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    // The HTTP status, 0 when no answer came.
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    const char* getErrorBuffer() const { return errorBuffer_.c_str(); }

    // Filled in by the client.
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setErrorBuffer(const std::string& text) { errorBuffer_ = text; }

private:
    engine::RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string errorBuffer_;
};

}  // namespace engine::network
