/*
 * Moves one request from pending to done. Finish is where the code here sets the outcome; Cancel
 * goes through it, and progress and the body accessors follow from what it leaves.
 */
#include "platform/net/http_request.h"

#include <algorithm>

namespace engine {

float HttpRequest::progress() const {
  if (isDone()) return 1.0f;
  if (expected_ == 0) return 0.0f;
  // The clamp covers a body longer than announced: 150 bytes received of 100 expected gives 1, not
  // 1.5.
  return std::min(1.0f, static_cast<float>(received_) / static_cast<float>(expected_));
}

std::span<const std::uint8_t> HttpRequest::bytes() const {
  // Reading chars as unsigned chars is allowed aliasing.
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void HttpRequest::Cancel() {
  // A result already reached stays: cancelling after Success must not clear the body.
  if (!isDone()) Finish(HttpResult::Cancelled, "cancelled");
}

void HttpRequest::Finish(HttpResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  // An error status keeps its body readable; other failures drop a partial one.
  if (result != HttpResult::Success && result != HttpResult::ProtocolError) body_.clear();
}

const char* ToString(HttpResult result) {
  switch (result) {
    case HttpResult::Pending:
      return "Pending";
    case HttpResult::Success:
      return "Success";
    case HttpResult::ConnectionError:
      return "ConnectionError";
    case HttpResult::ProtocolError:
      return "ProtocolError";
    case HttpResult::TooLarge:
      return "TooLarge";
    case HttpResult::TimedOut:
      return "TimedOut";
    case HttpResult::Refused:
      return "Refused";
    case HttpResult::Cancelled:
      return "Cancelled";
  }
  return "?";
}

}  // namespace engine
