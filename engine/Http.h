#pragma once
// HTTP client over libcurl. Requests run on a worker thread; their results are handed to
// the game thread at the start of a frame (HttpSystem::OnBeginFrame), so IsDone(), the
// response and the completion callback only ever change on the game thread.
//
//   auto request = engine::Http::Get("https://example.org/list.txt");
//   request->SetCallback([](engine::HttpRequest& r) { if (r.Succeeded()) Use(r.GetText()); });
//
// HTTPS always verifies the server certificate. Every request has a time-out, a redirect
// limit and a cap on the response size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Async.h"
#include "engine/System.h"

namespace engine {

// Header name and value pairs, in the order sent or received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
  // Whole-request time-out; values <= 0 take the default (there is no unlimited wait).
  float timeoutSeconds = 15.0f;
  float connectTimeoutSeconds = 10.0f;
  int32_t maxRedirects = 5;
  // A response body larger than this fails the request with HttpErrorKind::TooLarge.
  size_t maxBodyBytes = 16u * 1024u * 1024u;
  // PEM file of the certificate authorities to trust instead of the system's (a private
  // server, tests). Verification itself cannot be switched off.
  std::string caFile;
};

// Limits for downloaded pictures. A picture over either limit is refused before decoding.
struct ImageCaps {
  size_t maxBytes = 8u * 1024u * 1024u;
  int64_t maxPixels = 4096 * 4096;  // width * height
};

// Decoded picture: 4 bytes per pixel (R, G, B, A), rows top first, no padding.
struct ImagePixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
};

enum class HttpErrorKind : int32_t {
  None = 0,       // the server answered in full (any HTTP status)
  Network = 1,    // no answer: DNS, refused, TLS, protocol error...
  Timeout = 2,
  Cancelled = 3,  // Abort() or engine shutdown
  TooLarge = 4,   // body over the cap, or picture over its caps
  BadRequest = 5, // refused before sending (bad URL scheme, header with a line break)
  BadImage = 6,   // not a PNG/JPEG, undecodable, or the server answered with an error status
};

class HttpClient;
struct HttpClientCore;

class HttpRequest : public AsyncOperation {
 public:
  using Callback = std::function<void(HttpRequest&)>;

  bool IsDone() const override { return done; }
  // Done, no error and a 2xx status.
  bool Succeeded() const;

  const std::string& GetUrl() const { return url; }
  // Empty when the server answered in full; otherwise why not (also "cancelled"). An HTTP
  // error status alone is not an error here: see GetStatusCode().
  const std::string& GetError() const { return error; }
  HttpErrorKind GetErrorKind() const { return errorKind; }
  // 0 when no answer was received.
  int32_t GetStatusCode() const { return statusCode; }
  // Headers of the final response (after redirects).
  const HttpHeaders& GetResponseHeaders() const { return responseHeaders; }
  // Case-insensitive lookup; empty when missing.
  std::string GetResponseHeader(std::string_view name) const;
  const std::vector<uint8_t>& GetBody() const { return body; }
  std::string GetText() const { return std::string(body.begin(), body.end()); }

  // Requests made with Http::GetImage: the decoded picture (empty unless it succeeded).
  bool HasImage() const { return hasImage; }
  const ImagePixels& GetImage() const { return image; }
  // Moves the picture out (for making a texture without a copy).
  ImagePixels TakeImage();

  // Called once on the game thread when the request completes, unless it was aborted.
  // Set after completion, it is called at once.
  void SetCallback(Callback callback);

  // Cancels a pending request: it becomes done at once with error "cancelled" and its
  // callback is not called. Nothing happens once done.
  void Abort();

 private:
  friend class HttpClient;
  friend class Http;
  friend struct HttpClientCore;

  std::string url;
  bool done = false;
  std::string error;
  HttpErrorKind errorKind = HttpErrorKind::None;
  int32_t statusCode = 0;
  HttpHeaders responseHeaders;
  std::vector<uint8_t> body;
  bool hasImage = false;
  ImagePixels image;
  Callback callback;

  uint64_t id = 0;
  std::weak_ptr<HttpClientCore> core;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// Owns the worker thread. Usable on its own (tests, tools); the game reaches one through
// HttpSystem and the Http functions. Every member is for the game thread.
class HttpClient {
 public:
  HttpClient();
  // Cancels whatever is pending and joins the worker.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestPtr Get(const std::string& url, const HttpHeaders& headers = {},
                     const HttpOptions& options = {});
  HttpRequestPtr Post(const std::string& url, const std::string& body,
                      const HttpHeaders& headers = {}, const HttpOptions& options = {});
  HttpRequestPtr GetImage(const std::string& url, const ImageCaps& caps = {},
                          const HttpHeaders& headers = {}, const HttpOptions& options = {});

  // Hands finished results to their requests and runs their callbacks. Returns how many.
  int32_t Poll();
  // Blocks until a finished result is waiting for Poll() (without handing it over), or
  // maxSeconds pass. True if one is waiting.
  bool WaitForResult(float maxSeconds);
  // Blocks, polling, until the request is done or maxSeconds pass. True if done.
  bool WaitUntilDone(const HttpRequest& request, float maxSeconds);

  // Requests sent and not yet handed over.
  int32_t GetPendingCount() const;
  // Cancels every pending request (as Abort) and stops the worker. Later requests fail
  // at once with "cancelled".
  void Shutdown();

 private:
  HttpRequestPtr Start(const std::string& method, const std::string& url,
                       const std::string& body, const HttpHeaders& headers,
                       const HttpOptions& options, const ImageCaps* imageCaps);

  std::shared_ptr<HttpClientCore> core;
};

// Pumps the engine's HTTP client at the start of every frame; shuts it down with the engine.
class HttpSystem : public EngineSystem {
 public:
  HttpSystem() = default;
  ~HttpSystem() override;

  int32_t Order() const override { return -100; }
  void OnBeginFrame() override;

  HttpClient& GetClient() { return client; }

 private:
  HttpClient client;
};

// The game's entry points: requests through the current engine's HttpSystem (without an
// engine they come back done with an error).
class Http {
 public:
  static HttpRequestPtr Get(const std::string& url, const HttpHeaders& headers = {},
                            const HttpOptions& options = {});
  static HttpRequestPtr Post(const std::string& url, const std::string& body,
                             const HttpHeaders& headers = {}, const HttpOptions& options = {});
  static HttpRequestPtr GetImage(const std::string& url, const ImageCaps& caps = {},
                                 const HttpHeaders& headers = {},
                                 const HttpOptions& options = {});

  // Percent-encodes every byte except A-Z a-z 0-9 - _ . ~ (for query values; UTF-8 in).
  static std::string EscapeURL(std::string_view text);

  // Decodes a PNG or JPEG held in memory into RGBA pixels, refusing pictures over the caps
  // before decoding. On failure returns false and sets error.
  static bool DecodeImage(const uint8_t* data, size_t size, const ImageCaps& caps,
                          ImagePixels& out, std::string& error);
  // Reads width and height from a PNG or JPEG header without decoding.
  static bool ReadImageSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height);

 private:
  static HttpClient* EngineClient(const std::string& url);
  static HttpRequestPtr Refused(const std::string& url);
};

}  // namespace engine
