#pragma once
// One HTTP request for the engine's HTTP client: address, method, headers, body and the callback that gets
// the answer on the main loop. Reference counted: the sender makes it with create(), fills it in and hands
// it to HttpClient::send, which keeps it alive until the answer has been delivered.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

class HttpRequest : public engine::Ref {
public:
    enum class Type { GET, POST, UNKNOWN };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create() { return engine::createAndInit<HttpRequest>(); }
    HttpRequest() = default;
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // Only http:// and https:// addresses are ever fetched; anything else fails in the client.
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // The body, copied (binary safe); sent with POST.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const char* getRequestData() const { return data_.data(); }
    size_t getRequestDataSize() const { return data_.size(); }
    // Whole header lines such as "Content-Type: application/octet-stream".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setResponseCallback(const ResponseCallback& callback) { callback_ = callback; }
    const ResponseCallback& getResponseCallback() const { return callback_; }
    // The largest answer body taken, in bytes. A longer answer is cut off as soon as it passes this: the
    // request fails, its callback gets an empty body and an error saying why.
    static constexpr size_t kDefaultMaxResponseSize = 16u * 1024 * 1024;
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }
    // A free label for the sender's own bookkeeping.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    ResponseCallback callback_;
    std::string tag_;
    size_t maxResponseSize_ = kDefaultMaxResponseSize;
};

}  // namespace engine::network
