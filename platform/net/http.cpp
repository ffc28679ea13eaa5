#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/shared_library.h"

namespace engine {
namespace {

// The libcurl functions this client calls, from the library opened at the first request.
struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// libcurl, opened and its global state made once per process, at the first request (a run that
// sends none never loads it); the state is freed at exit, after every engine. Null when libcurl
// could not be opened or started.
const Curl* LoadCurl() {
  struct Loaded {
    Curl curl;
    bool ok = false;
    Loaded() {
      std::string why;
      const std::optional<SharedLibrary> library = SharedLibrary::Open("libcurl.so.4", why);
      ok = library && library->Find(curl.global_init, "curl_global_init") &&
           library->Find(curl.global_cleanup, "curl_global_cleanup") && library->Find(curl.url, "curl_url") &&
           library->Find(curl.url_set, "curl_url_set") && library->Find(curl.url_get, "curl_url_get") &&
           library->Find(curl.url_cleanup, "curl_url_cleanup") && library->Find(curl.free, "curl_free") &&
           library->Find(curl.easy_init, "curl_easy_init") && library->Find(curl.easy_setopt, "curl_easy_setopt") &&
           library->Find(curl.easy_getinfo, "curl_easy_getinfo") &&
           library->Find(curl.easy_strerror, "curl_easy_strerror") &&
           library->Find(curl.easy_cleanup, "curl_easy_cleanup") && library->Find(curl.multi_init, "curl_multi_init") &&
           library->Find(curl.multi_add_handle, "curl_multi_add_handle") &&
           library->Find(curl.multi_remove_handle, "curl_multi_remove_handle") &&
           library->Find(curl.multi_perform, "curl_multi_perform") &&
           library->Find(curl.multi_info_read, "curl_multi_info_read") &&
           library->Find(curl.multi_strerror, "curl_multi_strerror") &&
           library->Find(curl.multi_cleanup, "curl_multi_cleanup") && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
      if (!why.empty()) Log("HTTP: " + why);
    }
    ~Loaded() {
      if (ok) curl.global_cleanup();
    }
  };
  static const Loaded loaded;
  return loaded.ok ? &loaded.curl : nullptr;
}

constexpr std::size_t kMaxBodyCap = std::size_t{1} << 30;
constexpr double kMaxSeconds = 3600;
constexpr int kMaxRedirectsCap = 10;

double CheckedSeconds(double seconds, double fallback) {
  // NaN, infinity, zero and negatives take the fallback; what is left is only capped, so 7200
  // becomes 3600.
  if (!std::isfinite(seconds) || seconds <= 0) return fallback;
  return std::min(seconds, kMaxSeconds);
}

HttpLimits Checked(HttpLimits limits) {
  // A limit of 0 passes through unchanged and means that no body byte is accepted, not that there
  // is no limit.
  limits.maxBodyBytes = std::min(limits.maxBodyBytes, kMaxBodyCap);
  limits.timeoutSeconds = CheckedSeconds(limits.timeoutSeconds, kTextLimits.timeoutSeconds);
  limits.connectTimeoutSeconds = CheckedSeconds(limits.connectTimeoutSeconds, kTextLimits.connectTimeoutSeconds);
  limits.maxRedirects = std::clamp(limits.maxRedirects, 0, kMaxRedirectsCap);
  return limits;
}

// At least 1 ms: 0 would mean "no time-out" to libcurl.
long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

// The address as libcurl will fetch it, or empty with why set when it is not http or https.
std::string CheckedAddress(const Curl& curl, std::string_view url, std::string& why) {
  if (url.find('\0') != std::string_view::npos) {
    why = "not a valid address";
    return {};
  }
  CURLU* parsed = curl.url();
  if (!parsed) {
    why = "out of memory";
    return {};
  }
  std::string address;
  char* scheme = nullptr;
  char* full = nullptr;
  if (curl.url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK ||
      curl.url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl.url_get(parsed, CURLUPART_URL, &full, 0) != CURLUE_OK) {
    why = "not a valid address";
  } else {
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "http" || lower == "https") {
      address = full;
    } else {
      why = "scheme \"" + lower + "\" is not allowed";
    }
  }
  curl.free(scheme);
  curl.free(full);
  curl.url_cleanup(parsed);
  return address;
}

}  // namespace

struct Http::Impl {
  struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  const Curl* curl = nullptr;  // set with multi
  CURLM* multi = nullptr;
  // unique_ptr: libcurl keeps each transfer's address (write data, error buffer).
  std::vector<std::unique_ptr<Transfer>> transfers;

  ~Impl() {
    for (auto& transfer : transfers) {
      if (!transfer->request->isDone())
        transfer->request->Finish(HttpResult::Cancelled, "the HTTP service was shut down");
      Release(*transfer);
    }
    transfers.clear();
    if (multi) curl->multi_cleanup(multi);
  }

  // Opens libcurl at the first request; multi stays null when it cannot.
  void Start() {
    curl = LoadCurl();
    if (curl) multi = curl->multi_init();
  }

  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;  // size is always 1
    // The body never exceeds the limit, so this subtraction cannot wrap, and unlike a sum it
    // cannot overflow. With a limit of 100 and 90 bytes held, 10 more fit and 11 stop the
    // transfer.
    if (length > transfer.limit - transfer.body.size()) {
      // Any count other than length makes libcurl stop the transfer at once.
      transfer.overLimit = true;
      return 0;
    }
    transfer.body.append(data, length);
    return length;
  }

  void Release(Transfer& transfer) {
    if (multi) curl->multi_remove_handle(multi, transfer.easy);
    curl->easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  // Sets the options of a new transfer; false when libcurl refused one.
  bool Configure(Transfer& transfer, const std::string& address, const HttpLimits& limits) {
    CURL* easy = transfer.easy;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl->easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, address.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    set(CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    set(CURLOPT_TIMEOUT_MS, Milliseconds(limits.timeoutSeconds));
    set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeoutSeconds));
    // Fails at once on a Content-Length above the limit (0 would mean no limit here; the
    // write callback holds the limit in every case).
    if (limits.maxBodyBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    set(CURLOPT_WRITEFUNCTION, &Impl::WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_USERAGENT, "NineRiders/0.1");
    // Dropping a transfer (a cancel, or the service going away at quit) leaves a host-name
    // lookup still running to finish on its own thread, instead of waiting for it: with a
    // resolver that hangs, that wait is seconds of a frozen frame or of a game that cannot quit.
#if LIBCURL_VERSION_NUM >= 0x075700
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    return ok;
  }

  void Complete(Transfer& transfer, CURLcode code) {
    HttpRequest& request = *transfer.request;
    long status = 0;
    curl->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.responseCode_ = static_cast<int>(std::clamp(status, 0L, 999L));
    request.received_ = transfer.body.size();
    request.body_ = std::move(transfer.body);
    std::string detail = transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : curl->easy_strerror(code);
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      request.Finish(HttpResult::TooLarge, "body over " + std::to_string(transfer.limit) + " bytes");
    } else if (code == CURLE_OK) {
      if (status >= 400) {
        request.Finish(HttpResult::ProtocolError, "HTTP status " + std::to_string(status));
      } else {
        request.Finish(HttpResult::Success, {});
      }
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      request.Finish(HttpResult::TimedOut, detail);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      request.Finish(HttpResult::Refused, detail);
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
      request.Finish(HttpResult::ProtocolError, detail);
    } else {
      request.Finish(HttpResult::ConnectionError, detail);
    }
  }

  // Frees the transfers of requests that were cancelled since the last poll.
  void DropCancelled() {
    std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& transfer) {
      // Completed transfers leave the list as they finish, so a done request found here was ended
      // from outside.
      if (!transfer->request->isDone()) return false;
      Release(*transfer);
      return true;
    });
  }

  void FailAll(const std::string& why) {
    for (auto& transfer : transfers) {
      transfer->request->Finish(HttpResult::ConnectionError, why);
      Release(*transfer);
    }
    transfers.clear();
  }

  void Poll() {
    DropCancelled();
    if (transfers.empty()) return;
    int running = 0;
    if (const CURLMcode code = curl->multi_perform(multi, &running); code != CURLM_OK) {
      FailAll(curl->multi_strerror(code));
      return;
    }
    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Both are read before the handle is removed: removing it frees the message.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      auto done = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->easy == easy; });
      if (done == transfers.end()) continue;
      Complete(**done, code);
      Release(**done);
      transfers.erase(done);
    }
    for (auto& transfer : transfers) {
      curl_off_t length = -1;
      curl->easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      transfer->request->expected_ = length > 0 ? static_cast<std::size_t>(length) : 0;
      transfer->request->received_ = transfer->body.size();
    }
  }
};

Http::Http(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  engine_.AddSystem(FramePhase::BeforeFrame, *this);
}

// Leaves the frame phases first; impl_ is destroyed after this body, and its destructor cancels
// what is still running.
Http::~Http() { engine_.RemoveSystem(*this); }

std::shared_ptr<HttpRequest> Http::Get(std::string_view url, const HttpLimits& limits) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(std::string(url)));
  if (offline_) {
    request->Finish(HttpResult::ConnectionError, "offline: nothing was sent");
    return request;
  }
  if (!impl_->multi) impl_->Start();
  if (!impl_->multi) {
    request->Finish(HttpResult::ConnectionError, "libcurl could not start");
    return request;
  }
  std::string why;
  const std::string address = CheckedAddress(*impl_->curl, url, why);
  if (address.empty()) {
    request->Finish(HttpResult::Refused, why);
    return request;
  }
  const HttpLimits checked = Checked(limits);
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = request;
  transfer->limit = checked.maxBodyBytes;
  transfer->easy = impl_->curl->easy_init();
  if (!transfer->easy) {
    request->Finish(HttpResult::ConnectionError, "libcurl could not make a transfer");
    return request;
  }
  if (!impl_->Configure(*transfer, address, checked) ||
      impl_->curl->multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
    impl_->curl->easy_cleanup(transfer->easy);
    request->Finish(HttpResult::ConnectionError, "libcurl refused the request");
    return request;
  }
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

std::size_t Http::activeCount() const { return impl_->transfers.size(); }

void Http::RunPhase(FramePhase phase, float /*dt*/) {
  if (phase == FramePhase::BeforeFrame) impl_->Poll();
}

}  // namespace engine
