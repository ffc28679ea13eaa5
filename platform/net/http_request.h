#pragma once
// One HTTP GET as a routine can await it: `co_await request;` resumes once it is done.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/engine/routine.h"

namespace engine {

enum class HttpResult {
  Pending,          // not done yet
  Success,          // an answer with a status below 400
  ConnectionError,  // no answer: name lookup, connection, broken transfer, TLS
  ProtocolError,    // an answer with status 400 or more, or too many redirects
  TooLarge,         // the body passed HttpLimits::maxBodyBytes (or said it would)
  TimedOut,         // HttpLimits::timeoutSeconds or connectTimeoutSeconds passed
  Refused,          // not an http or https address (also after a redirect); nothing was sent
  Cancelled,        // Cancel(), or the Http service went away first
};

// Bounds of one request. Out-of-range values are brought back into range when the request
// is made (see Http::Get).
struct HttpLimits {
  std::size_t maxBodyBytes = 2u << 20;  // bytes of body kept; a longer body fails with TooLarge
  double timeoutSeconds = 15;           // real seconds for the whole request, redirects included
  double connectTimeoutSeconds = 5;     // real seconds to connect (each connection)
  int maxRedirects = 3;                 // redirects followed, http and https only
};

// Catalogues, remote settings and other text answers.
inline constexpr HttpLimits kTextLimits{};
// Downloaded images (icons).
inline constexpr HttpLimits kImageLimits{.maxBodyBytes = 4u << 20};

class HttpRequest final : public AsyncOperation {
 public:
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool isDone() const override { return result_ != HttpResult::Pending; }
  // Share of the body received, 0 to 1; stays at 0 while the size is unknown.
  float progress() const override;
  HttpResult result() const { return result_; }
  bool succeeded() const { return result_ == HttpResult::Success; }
  // The last status line's code (after redirects); 0 while none has arrived.
  int responseCode() const { return responseCode_; }
  // The body, once done with Success or ProtocolError; empty otherwise. Lives as long as
  // this request.
  const std::string& text() const { return body_; }
  // The same body as bytes (for DecodeImage); lives as long as this request.
  std::span<const std::uint8_t> bytes() const;
  // Why it failed, in one line for the log; empty on Success.
  const std::string& error() const { return error_; }
  // The address asked for, as given.
  const std::string& url() const { return url_; }

  // Stops waiting for the answer: done at once with Cancelled (a routine awaiting it
  // resumes); the transfer is dropped at the next poll. Does nothing once done.
  void Cancel();

 private:
  friend class Http;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  void Finish(HttpResult result, std::string error);

  std::string url_;
  std::string body_;
  std::string error_;
  HttpResult result_ = HttpResult::Pending;
  int responseCode_ = 0;
  std::size_t received_ = 0;
  std::size_t expected_ = 0;  // from Content-Length; 0 when unknown
};

// The enumerator's name ("TooLarge"), for logs and test output.
const char* ToString(HttpResult result);

}  // namespace engine
