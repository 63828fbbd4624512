/*
 * Runs HTTP and HTTPS transfers on one worker thread through libcurl's multi interface and hands
 * the finished ones back on the thread that polls. Start files a request in `pending` under a
 * fresh id and queues a job holding its own copies; the worker drives it, decodes the body if an
 * image was asked for, and queues a result. Poll matches results to `pending` by id, fills in the
 * request and runs its callback. The queues and the stop flag are guarded by one mutex, while
 * requests and callbacks stay off the worker. Aborting removes the `pending` entry, so a late
 * result finds no taker, and shutdown joins the worker before it cancels what is left.
 */
#include "engine/Http.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Total size of one response's header lines; far above anything a real server sends.
constexpr size_t kMaxHeaderBytes = 256u * 1024u;
// How long the worker sleeps in curl when nothing wakes it.
constexpr int kWorkerPollMs = 1000;

// Reached from both the client core and Http::DecodeImage; call_once makes a second caller wait
// until the first has finished.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Loads the codecs once here, so the worker never races another thread's IMG_Init.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  });
}

// ASCII only and independent of the locale; other bytes pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first, so substr always yields exactly prefix.size() characters to
  // compare.
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Returns a view into the caller's storage, so it must not outlive that text. Line ends are cut
// only at the back, where header lines carry them: " image/png\r\n" gives "image/png", and blank
// text gives an empty view.
std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' ||
                         text[end - 1] == '\r' || text[end - 1] == '\n')) {
    --end;
  }
  return text.substr(begin, end - begin);
}

// Scheme, host and path only: queries may hold personal data and stay out of the log.
std::string UrlForLog(const std::string& url) {
  // With neither character present, cut is npos and substr keeps the whole address.
  size_t cut = url.find_first_of("?#");
  std::string shown = url.substr(0, cut);
  size_t schemeEnd = shown.find("://");
  if (schemeEnd != std::string::npos) {
    size_t hostStart = schemeEnd + 3;
    size_t at = shown.find('@', hostStart);
    size_t slash = shown.find('/', hostStart);
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
      shown.erase(hostStart, at + 1 - hostStart);
    }
  }
  return shown;
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length 3 takes in the NUL; built from the bare literal, the view would end before
  // it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

long SecondsToMs(float seconds, float fallback) {
  // Written as a negated comparison so that NaN takes the fallback too, along with zero and
  // negative values.
  if (!(seconds > 0.0f)) seconds = fallback;
  double ms = static_cast<double>(seconds) * 1000.0;
  // curl reads a timeout of 0 as "use the default", not as "at once", so tiny values are raised:
  // 0.0004 s is 0.4 ms and becomes 1. The upper bound keeps the cast in range where long has 32
  // bits.
  if (ms < 1.0) ms = 1.0;
  if (ms > static_cast<double>(INT32_MAX)) ms = static_cast<double>(INT32_MAX);
  return static_cast<long>(ms);
}

// Each byte is widened before its shift, since a high p[0] shifted by 24 would overflow a signed
// int. The bytes 00 00 01 00 give 256.
uint32_t ReadBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

uint32_t ReadBE16(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 8) | static_cast<uint32_t>(p[1]);
}

enum class ImageFormat : int32_t { Unknown = 0, Png = 1, Jpeg = 2 };

// Finds the image size from the header alone, so a caller can apply a pixel cap before the decoder
// allocates anything. On Unknown both sizes are 0; a known format can still report a zero size,
// which callers must check.
ImageFormat ReadImageHeader(const uint8_t* data, size_t size, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  if (!data) return ImageFormat::Unknown;
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
    // The first chunk must be IHDR: length(4) type(4) width(4) height(4).
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return ImageFormat::Unknown;
    uint32_t w = ReadBE32(data + 16), h = ReadBE32(data + 20);
    // Larger values would turn negative in the casts below.
    if (w > INT32_MAX || h > INT32_MAX) return ImageFormat::Unknown;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return ImageFormat::Png;
  }
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
    // Walks the JPEG segments, with pos at the 0xFF that opens each marker. For FF E0 00 10 at
    // position 2, pos moves to 4, the length reads as 16, and the next marker is looked for at 20.
    size_t pos = 2;
    while (pos + 1 < size) {
      if (data[pos] != 0xFF) return ImageFormat::Unknown;
      uint8_t marker = data[pos + 1];
      pos += 2;
      if (marker == 0xFF) {  // fill byte: the next one starts the marker
        // Steps back onto the second 0xFF so it serves as the prefix: for FF FF C0 at 2, pos goes
        // to 4, then 3, and the next turn reads FF C0.
        pos -= 1;
        continue;
      }
      // These markers stand alone with no length field, so the next marker follows directly.
      if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;
      if (marker == 0xD9 || marker == 0xDA) return ImageFormat::Unknown;  // no frame header
      if (pos + 2 > size) return ImageFormat::Unknown;
      size_t length = ReadBE16(data + pos);
      // The length counts its own two bytes, so less than 2 is malformed. Requiring the whole
      // segment to lie inside the data also keeps the frame header reads below in bounds.
      if (length < 2 || pos + length > size) return ImageFormat::Unknown;
      // C0 to CF are frame headers except for three codes in that range, whose segments do not
      // hold an image size.
      bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                         marker != 0xC8 && marker != 0xCC;
      if (frameHeader) {
        // length(2) precision(1) height(2) width(2)
        if (length < 7) return ImageFormat::Unknown;
        height = static_cast<int32_t>(ReadBE16(data + pos + 3));
        width = static_cast<int32_t>(ReadBE16(data + pos + 5));
        return ImageFormat::Jpeg;
      }
      pos += length;
    }
  }
  return ImageFormat::Unknown;
}

// Checks run from cheap to costly: byte cap, header, pixel cap, then the decode itself. `out` is
// emptied first and filled only at the end, so it is empty on every failure; `error` and `kind`
// are set on every return.
bool DecodeImageImpl(const uint8_t* data, size_t size, const ImageCaps& caps, ImagePixels& out,
                     std::string& error, HttpErrorKind& kind) {
  out = ImagePixels();
  if (size > caps.maxBytes) {
    kind = HttpErrorKind::TooLarge;
    error = "image of " + std::to_string(size) + " bytes is over the cap of " +
            std::to_string(caps.maxBytes) + " bytes";
    return false;
  }
  int32_t width = 0, height = 0;
  ImageFormat format = ReadImageHeader(data, size, width, height);
  if (format == ImageFormat::Unknown) {
    kind = HttpErrorKind::BadImage;
    error = "not a PNG or JPEG image";
    return false;
  }
  if (width <= 0 || height <= 0) {
    kind = HttpErrorKind::BadImage;
    error = "image has no size";
    return false;
  }
  // The product needs 64 bits: a JPEG header may claim 65535x65535, which is 4294836225 and does
  // not fit in an int32_t.
  int64_t pixels = static_cast<int64_t>(width) * static_cast<int64_t>(height);
  if (pixels > caps.maxPixels) {
    kind = HttpErrorKind::TooLarge;
    error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels is over the cap of " + std::to_string(caps.maxPixels) + " pixels";
    return false;
  }
  // SDL takes the length as an int, so the cast below must not wrap, whatever cap the caller
  // chose.
  if (size > static_cast<size_t>(INT_MAX)) {
    kind = HttpErrorKind::TooLarge;
    error = "image data too large";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    kind = HttpErrorKind::BadImage;
    error = std::string("cannot read image data: ") + SDL_GetError();
    return false;
  }
  // The argument 1 makes SDL_image close rw whether or not decoding works, so no path here closes
  // it.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, format == ImageFormat::Png ? "PNG" : "JPG");
  if (!loaded) {
    kind = HttpErrorKind::BadImage;
    error = std::string("cannot decode image: ") + SDL_GetError();
    return false;
  }
  // The pixel cap was tested on the header's size and the row copies below rely on it, so a
  // decoded surface of another size is refused.
  if (loaded->w != width || loaded->h != height) {
    SDL_FreeSurface(loaded);
    kind = HttpErrorKind::BadImage;
    error = "decoded image size does not match its header";
    return false;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any endianness. The result is a separate
  // surface, so the loaded one can go at once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    kind = HttpErrorKind::BadImage;
    error = std::string("cannot convert image: ") + SDL_GetError();
    return false;
  }
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const size_t rowBytes = static_cast<size_t>(width) * 4u;
  out.width = width;
  out.height = height;
  out.rgba.resize(rowBytes * static_cast<size_t>(height));
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Copied row by row because the surface's pitch may exceed width * 4, while `out` is packed
  // without gaps.
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y),
                src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), rowBytes);
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  kind = HttpErrorKind::None;
  error.clear();
  return true;
}

}  // namespace

// One transfer, owned by the worker from submission to completion.
struct HttpJob {
  uint64_t id = 0;
  std::string method;
  std::string url;
  std::string body;
  HttpHeaders headers;
  HttpOptions options;
  bool isImage = false;
  ImageCaps imageCaps;

  // The options set in StartJob point into this job (body, error buffer, callback data), so a job
  // must stay at one address while its transfer lives. Owning it by unique_ptr ensures that, since
  // moving the pointer leaves the job in place.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Upper limit for responseBody in bytes; for images it is the smaller of the general cap and the
  // image cap.
  size_t bodyCap = 0;
  // These two flags record why a callback refused data, because curl reports the same write error
  // for both.
  bool bodyTooLarge = false;
  bool headersTooLarge = false;
  size_t headerBytes = 0;
  std::vector<uint8_t> responseBody;
  HttpHeaders responseHeaders;

  // The easy handle goes first because it still refers to the header list. Any handle added to the
  // multi must be removed from it before the job is destroyed.
  ~HttpJob() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }
};

// What the worker hands over for one request. It owns its data and holds no pointer into the job,
// which is freed soon after.
struct HttpResult {
  uint64_t id = 0;
  std::string error;
  HttpErrorKind errorKind = HttpErrorKind::None;
  int32_t statusCode = 0;
  HttpHeaders headers;
  std::vector<uint8_t> body;
  bool hasImage = false;
  ImagePixels image;
};

// State shared by the client and its requests. A request reaches it through core.lock(), so a
// request may outlive the client.
struct HttpClientCore {
  // Shared between the game thread and the worker, under mutex.
  std::mutex mutex;
  std::condition_variable resultReady;
  std::deque<std::unique_ptr<HttpJob>> incoming;
  std::vector<uint64_t> cancels;
  std::deque<HttpResult> results;
  bool stopping = false;

  // Game thread only.
  std::unordered_map<uint64_t, HttpRequestPtr> pending;
  // Ids are not reused, so a late result or cancel cannot hit a newer request.
  uint64_t nextId = 1;
  // True when no worker can serve requests, after Stop or a failed setup; Start then returns
  // cancelled requests at once. The worker itself watches `stopping` instead.
  bool stopped = false;

  // Worker only (the multi handle is created and freed around the worker's life).
  CURLM* multi = nullptr;
  std::unordered_map<uint64_t, std::unique_ptr<HttpJob>> active;
  std::thread worker;

  HttpClientCore() {
    GlobalInit();
    multi = curl_multi_init();
    if (!multi) {
      Log::Error("http: cannot create the transfer handle; requests will fail");
      stopped = true;
      return;
    }
    // Started last, since Run uses the multi handle straight away.
    worker = std::thread([this] { Run(); });
  }

  ~HttpClientCore() { Stop(); }

  void Wake() {
    // curl allows this call from another thread. If the worker is not asleep yet, its next poll
    // returns at once, so a wake-up is not lost.
    if (multi) curl_multi_wakeup(multi);
  }

  void Submit(std::unique_ptr<HttpJob> job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      incoming.push_back(std::move(job));
    }
    // Waking comes after queueing; the other way round, the worker could find an empty queue and
    // go back to sleep.
    Wake();
  }

  void Cancel(uint64_t id) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      cancels.push_back(id);
    }
    Wake();
  }

  // Called by the worker, and by Start for refused requests. Notifying after the lock is released
  // spares the waiter from waking into a held mutex.
  void PushResult(HttpResult result) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      results.push_back(std::move(result));
    }
    resultReady.notify_all();
  }

  // Joins the worker; transfers still running are dropped.
  void Stop() {
    // False on a second call, so Stop can run from Shutdown and again from the destructor.
    if (worker.joinable()) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
      }
      Wake();
      // The multi handle may be freed only after this join, because the worker uses it until Run
      // returns.
      worker.join();
    }
    if (multi) {
      curl_multi_cleanup(multi);
      multi = nullptr;
    }
    stopped = true;
  }

  // Worker loop: take the queues, start and cancel jobs, drive curl, collect finished transfers,
  // sleep. The lock is held only for the swaps, so the game thread is not kept waiting by network
  // work or decoding.
  void Run() {
    for (;;) {
      std::deque<std::unique_ptr<HttpJob>> newJobs;
      std::vector<uint64_t> cancelIds;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) break;
        newJobs.swap(incoming);
        cancelIds.swap(cancels);
      }
      // New jobs first: a job aborted right after submission arrives with its cancel.
      for (auto& job : newJobs) StartJob(std::move(job));
      for (uint64_t id : cancelIds) {
        auto it = active.find(id);
        // A job that has already finished is not found here; Poll drops its result instead. The
        // handle leaves the multi before erase, which frees it.
        if (it != active.end()) {
          curl_multi_remove_handle(multi, it->second->easy);
          active.erase(it);
        }
      }

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpJob* job = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
        // Copied out now because the message is no longer valid once its handle is removed from
        // the multi.
        CURLcode code = message->data.result;
        curl_multi_remove_handle(multi, message->easy_handle);
        if (!job) continue;
        auto it = active.find(job->id);
        if (it == active.end()) continue;
        // Keeps the job alive through FinishJob after its entry in `active` is gone.
        std::unique_ptr<HttpJob> owned = std::move(it->second);
        active.erase(it);
        FinishJob(*owned, code);
      }
      // Sleeps until a socket is ready, a curl timer is due, Wake is called or the limit passes.
      curl_multi_poll(multi, nullptr, 0, kWorkerPollMs, nullptr);
    }
    for (auto& entry : active) curl_multi_remove_handle(multi, entry.second->easy);
    active.clear();
  }

  // curl hands over the body with its content encoding already undone, so the cap counts unpacked
  // bytes. The test subtracts rather than adds, which cannot wrap since the body never exceeds its
  // cap: with a cap of 1000 and 900 held, a chunk of 200 is over the remaining 100 and is refused.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<HttpJob*>(user);
    size_t bytes = size * count;
    if (bytes > job->bodyCap - job->responseBody.size()) {
      job->bodyTooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    job->responseBody.insert(job->responseBody.end(), data, data + bytes);
    return bytes;
  }

  // curl calls this once per complete header line, which is not NUL-terminated, hence the view
  // with a length.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<HttpJob*>(user);
    size_t bytes = size * count;
    // Counts over the whole transfer: a new status line clears the stored headers but not this
    // sum.
    job->headerBytes += bytes;
    if (job->headerBytes > kMaxHeaderBytes) {
      job->headersTooLarge = true;
      return 0;
    }
    std::string_view line(data, bytes);
    if (StartsWithNoCase(line, "http/")) {
      // A new response (after a redirect or an interim reply): keep only the last one's.
      job->responseHeaders.clear();
      return bytes;
    }
    size_t colon = line.find(':');
    // Skips the blank line that ends the headers, among others.
    if (colon == std::string_view::npos) return bytes;
    std::string_view name = Trim(line.substr(0, colon));
    if (name.empty()) return bytes;
    // Split at the first colon only, so a value such as an address keeps its own. Repeated names
    // stay as separate entries in order of arrival.
    job->responseHeaders.emplace_back(std::string(name), std::string(Trim(line.substr(colon + 1))));
    return bytes;
  }

  // Takes over the job. On success it moves into `active`; on failure a Network result is queued
  // and the job is freed on return.
  void StartJob(std::unique_ptr<HttpJob> job) {
    CURL* easy = curl_easy_init();
    if (!easy) {
      FailJob(*job, HttpErrorKind::Network, "cannot create a transfer");
      return;
    }
    // From here the job's destructor frees the handle, so the early returns below need no cleanup.
    job->easy = easy;
    job->bodyCap = job->options.maxBodyBytes;
    if (job->isImage && job->imageCaps.maxBytes < job->bodyCap) job->bodyCap = job->imageCaps.maxBytes;

    const bool https = StartsWithNoCase(job->url, "https://");
    // curl takes -1 as "no limit", so a negative count is turned into no redirects at all.
    int32_t redirects = job->options.maxRedirects < 0 ? 0 : job->options.maxRedirects;
    bool ok = true;
    // Latches the first failure; later options are still set, and the result is tested once at the
    // end.
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    // An HTTPS request never follows a redirect down to plain HTTP.
    set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(redirects)));
    set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         SecondsToMs(job->options.timeoutSeconds, HttpOptions().timeoutSeconds)));
    set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         SecondsToMs(job->options.connectTimeoutSeconds,
                                     HttpOptions().connectTimeoutSeconds)));
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    // A given bundle replaces the default one, and clearing the directory keeps certificates there
    // from being accepted as well.
    if (!job->options.caFile.empty()) {
      set(curl_easy_setopt(easy, CURLOPT_CAINFO, job->options.caFile.c_str()));
      set(curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr)));
    }
    set(curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
    set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->bodyCap)));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClientCore::OnBody));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get()));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClientCore::OnHeader));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get()));
    set(curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get()));
    // curl does not copy POSTFIELDS, so job->body must stay unchanged until the transfer ends. The
    // explicit size lets a body contain NUL bytes.
    if (job->method == "POST") {
      set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
      set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->body.data()));
      set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(job->body.size())));
      // No waiting on "100 Continue" from servers that never send it.
      job->headerList = curl_slist_append(job->headerList, "Expect:");
    }
    for (const auto& header : job->headers) {
      std::string line = header.first + ": " + header.second;
      if (header.second.empty()) line = header.first + ";";  // curl's form for an empty value
      // A failed append returns null and leaves the old list intact; keeping the result apart
      // until it is checked lets the destructor still free that list.
      curl_slist* grown = curl_slist_append(job->headerList, line.c_str());
      if (!grown) {
        ok = false;
        break;
      }
      job->headerList = grown;
    }
    if (job->headerList) set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList));
    if (!ok) {
      FailJob(*job, HttpErrorKind::Network, "cannot set up the transfer");
      return;
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      FailJob(*job, HttpErrorKind::Network, "cannot start the transfer");
      return;
    }
    // Read before the move below leaves `job` empty.
    uint64_t id = job->id;
    active[id] = std::move(job);
  }

  // Only queues the result; the caller keeps ownership of the job. The status code stays 0.
  void FailJob(HttpJob& job, HttpErrorKind kind, const std::string& error) {
    HttpResult result;
    result.id = job.id;
    result.errorKind = kind;
    result.error = error;
    PushResult(std::move(result));
  }

  // Runs on the worker, so image decoding does not hold up a frame. Any HTTP status counts as a
  // completed transfer: a 404 keeps errorKind None along with its headers and body.
  void FinishJob(HttpJob& job, CURLcode code) {
    HttpResult result;
    result.id = job.id;
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = static_cast<int32_t>(status);
    // curl may leave the buffer empty, in which case only the general text for the code is used.
    std::string detail = job.errorBuffer[0] ? std::string(job.errorBuffer) : std::string();
    if (code == CURLE_OK) {
      result.headers = std::move(job.responseHeaders);
      result.body = std::move(job.responseBody);
    } else if ((code == CURLE_WRITE_ERROR && job.bodyTooLarge) ||
               code == CURLE_FILESIZE_EXCEEDED) {
      // The cap is hit either in OnBody while counting or earlier, when the server declares a
      // length above it.
      result.errorKind = HttpErrorKind::TooLarge;
      result.error = "response body is over the cap of " + std::to_string(job.bodyCap) + " bytes";
    } else if (code == CURLE_WRITE_ERROR && job.headersTooLarge) {
      result.errorKind = HttpErrorKind::TooLarge;
      result.error = "response headers are too large";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.errorKind = HttpErrorKind::Timeout;
      result.error = "timed out" + (detail.empty() ? std::string() : ": " + detail);
    } else {
      result.errorKind = HttpErrorKind::Network;
      result.error = curl_easy_strerror(code);
      if (!detail.empty()) result.error += ": " + detail;
    }
    if (job.isImage && result.errorKind == HttpErrorKind::None) {
      // Keeps an error page, such as the HTML of a 404, away from the decoder and reports the
      // status instead.
      if (result.statusCode < 200 || result.statusCode > 299) {
        result.errorKind = HttpErrorKind::BadImage;
        result.error = "no image: HTTP status " + std::to_string(result.statusCode);
      } else {
        std::string error;
        HttpErrorKind kind = HttpErrorKind::None;
        if (DecodeImageImpl(result.body.data(), result.body.size(), job.imageCaps, result.image,
                            error, kind)) {
          result.hasImage = true;
        } else {
          result.errorKind = kind;
          result.error = error;
        }
      }
    }
    PushResult(std::move(result));
  }
};

// ---------------------------------------------------------------------------------------------
// HttpRequest

bool HttpRequest::Succeeded() const {
  // A 404 is done and without an error, yet not a success.
  return done && errorKind == HttpErrorKind::None && statusCode >= 200 && statusCode <= 299;
}

// Gives the first match; an absent header and one with an empty value both return an empty string.
std::string HttpRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& header : responseHeaders) {
    if (EqualsNoCase(header.first, name)) return header.second;
  }
  return std::string();
}

ImagePixels HttpRequest::TakeImage() {
  ImagePixels taken = std::move(image);
  // Reset explicitly because a moved-from image would keep its width and height.
  image = ImagePixels();
  hasImage = false;
  return taken;
}

// On a request that is already done, the callback runs right here inside the call, unless the
// request was cancelled; then it is dropped.
void HttpRequest::SetCallback(Callback newCallback) {
  if (!done) {
    callback = std::move(newCallback);
    return;
  }
  if (errorKind == HttpErrorKind::Cancelled || !newCallback) return;
  try {
    newCallback(*this);
  } catch (const std::exception& e) {
    Log::Error("http: request callback threw: %s", e.what());
  } catch (...) {
    Log::Error("http: request callback threw");
  }
}

void HttpRequest::Abort() {
  // A finished request keeps its outcome, and a second abort does nothing.
  if (done) return;
  done = true;
  errorKind = HttpErrorKind::Cancelled;
  error = "cancelled";
  // Moved out so that whatever the callback captured is released at the end of this function,
  // after the request's state is settled. It is not called.
  Callback dropped = std::move(callback);
  callback = nullptr;
  // Empty when the client is gone; then there is no transfer left to cancel.
  if (auto owner = core.lock()) {
    auto it = owner->pending.find(id);
    if (it != owner->pending.end()) {
      HttpRequestPtr keep = std::move(it->second);  // released after this function's last use
      owner->pending.erase(it);
      owner->Cancel(id);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// HttpClient

HttpClient::HttpClient() : core(std::make_shared<HttpClientCore>()) {}

HttpClient::~HttpClient() { Shutdown(); }

HttpRequestPtr HttpClient::Get(const std::string& url, const HttpHeaders& headers,
                               const HttpOptions& options) {
  return Start("GET", url, std::string(), headers, options, nullptr);
}

HttpRequestPtr HttpClient::Post(const std::string& url, const std::string& body,
                                const HttpHeaders& headers, const HttpOptions& options) {
  return Start("POST", url, body, headers, options, nullptr);
}

HttpRequestPtr HttpClient::GetImage(const std::string& url, const ImageCaps& caps,
                                    const HttpHeaders& headers, const HttpOptions& options) {
  // Passing the caps is what marks the request as an image; Start copies them.
  return Start("GET", url, std::string(), headers, options, &caps);
}

// Common path of the three calls above. It never returns null, and problems show up as the
// request's error state.
HttpRequestPtr HttpClient::Start(const std::string& method, const std::string& url,
                                 const std::string& body, const HttpHeaders& headers,
                                 const HttpOptions& options, const ImageCaps* imageCaps) {
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  request->id = core->nextId++;
  request->core = core;

  // With no worker the request is done before the caller sees it. Being cancelled, it does not run
  // a callback set later.
  if (core->stopped) {
    request->done = true;
    request->errorKind = HttpErrorKind::Cancelled;
    request->error = "cancelled";
    return request;
  }

  // Refused requests still complete through Poll, like any other.
  std::string refusal;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    refusal = "only http and https addresses are supported";
  } else if (HasLineBreakOrNul(url)) {
    refusal = "address holds a line break";
  } else {
    for (const auto& header : headers) {
      // Such characters would change the header lines sent: a value of "a\r\nX: b" would add a
      // header X of its own.
      if (header.first.empty() || header.first.find_first_of(": \t") != std::string::npos ||
          HasLineBreakOrNul(header.first) || HasLineBreakOrNul(header.second)) {
        refusal = "bad header name or value";
        break;
      }
    }
  }
  // Filed before any result or job is queued, since Poll discards results whose id is not in
  // `pending`.
  core->pending[request->id] = request;
  if (!refusal.empty()) {
    Log::Warning("http: request to %s refused: %s", UrlForLog(url).c_str(), refusal.c_str());
    HttpResult result;
    result.id = request->id;
    result.errorKind = HttpErrorKind::BadRequest;
    result.error = refusal;
    core->PushResult(std::move(result));
    return request;
  }

  auto job = std::make_unique<HttpJob>();
  job->id = request->id;
  job->method = method;
  job->url = url;
  job->body = body;
  job->headers = headers;
  job->options = options;
  if (imageCaps) {
    job->isImage = true;
    job->imageCaps = *imageCaps;
  }
  core->Submit(std::move(job));
  return request;
}

// Takes all results in one swap and works without the lock, so callbacks may start or abort
// requests. Results that arrive meanwhile wait for the next call.
int32_t HttpClient::Poll() {
  std::deque<HttpResult> ready;
  {
    std::lock_guard<std::mutex> lock(core->mutex);
    ready.swap(core->results);
  }
  int32_t handed = 0;
  for (HttpResult& result : ready) {
    // Looked up afresh for each result, because an earlier callback in this loop may have aborted
    // this request or shut the client down.
    auto it = core->pending.find(result.id);
    if (it == core->pending.end()) continue;  // aborted meanwhile
    // Holds the request through its callback even if the caller has dropped its own pointer.
    HttpRequestPtr request = std::move(it->second);
    core->pending.erase(it);
    request->done = true;
    request->error = std::move(result.error);
    request->errorKind = result.errorKind;
    request->statusCode = result.statusCode;
    request->responseHeaders = std::move(result.headers);
    request->body = std::move(result.body);
    request->hasImage = result.hasImage;
    request->image = std::move(result.image);
    ++handed;
    // Moved out so it runs once and its captures are released when this turn of the loop ends.
    HttpRequest::Callback callback = std::move(request->callback);
    request->callback = nullptr;
    if (!callback) continue;
    try {
      callback(*request);
    } catch (const std::exception& e) {
      Log::Error("http: request callback threw: %s", e.what());
    } catch (...) {
      Log::Error("http: request callback threw");
    }
  }
  return handed;
}

// Returns at once if results are already queued, and leaves them there for Poll. Zero, negative
// and NaN limits only check without waiting.
bool HttpClient::WaitForResult(float maxSeconds) {
  std::unique_lock<std::mutex> lock(core->mutex);
  auto wait = std::chrono::duration<float>(maxSeconds > 0.0f ? maxSeconds : 0.0f);
  return core->resultReady.wait_for(lock, wait, [&] { return !core->results.empty(); });
}

// Polls at least once, even with no time allowed. Callbacks of other finished requests run in here
// too.
bool HttpClient::WaitUntilDone(const HttpRequest& request, float maxSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<
      std::chrono::steady_clock::duration>(std::chrono::duration<float>(maxSeconds));
  for (;;) {
    Poll();
    if (request.IsDone()) return true;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    // Any request's result ends this wait, so only the time left is passed on: with a limit of 5 s
    // and an unrelated result after 2 s, the next wait lasts at most 3 s.
    WaitForResult(std::chrono::duration<float>(deadline - now).count());
  }
}

int32_t HttpClient::GetPendingCount() const { return static_cast<int32_t>(core->pending.size()); }

void HttpClient::Shutdown() {
  if (!core) return;
  // Joined first, so no result can arrive while the requests are being cancelled.
  core->Stop();
  auto pending = std::move(core->pending);
  core->pending.clear();
  for (auto& entry : pending) {
    HttpRequest& request = *entry.second;
    request.done = true;
    request.errorKind = HttpErrorKind::Cancelled;
    request.error = "cancelled";
    request.callback = nullptr;
  }
  std::lock_guard<std::mutex> lock(core->mutex);
  // Also discards finished results not yet polled; their requests were marked cancelled above.
  core->results.clear();
}

// ---------------------------------------------------------------------------------------------
// HttpSystem

HttpSystem::~HttpSystem() { client.Shutdown(); }

// Callbacks therefore run at the start of a frame.
void HttpSystem::OnBeginFrame() { client.Poll(); }

// ---------------------------------------------------------------------------------------------
// Http

HttpClient* Http::EngineClient(const std::string& url) {
  Engine* engine = Engine::TryGet();
  if (engine) return &engine->GetSystem<HttpSystem>().GetClient();
  Log::Error("http: no engine is running; request to %s not sent", UrlForLog(url).c_str());
  return nullptr;
}

// Unlike a refusal in Start, this request is done at once and needs no Poll, so a callback set on
// it runs immediately.
HttpRequestPtr Http::Refused(const std::string& url) {
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  request->done = true;
  request->errorKind = HttpErrorKind::BadRequest;
  request->error = "no engine is running";
  return request;
}

HttpRequestPtr Http::Get(const std::string& url, const HttpHeaders& headers,
                         const HttpOptions& options) {
  HttpClient* client = EngineClient(url);
  return client ? client->Get(url, headers, options) : Refused(url);
}

HttpRequestPtr Http::Post(const std::string& url, const std::string& body,
                          const HttpHeaders& headers, const HttpOptions& options) {
  HttpClient* client = EngineClient(url);
  return client ? client->Post(url, body, headers, options) : Refused(url);
}

HttpRequestPtr Http::GetImage(const std::string& url, const ImageCaps& caps,
                              const HttpHeaders& headers, const HttpOptions& options) {
  HttpClient* client = EngineClient(url);
  return client ? client->GetImage(url, caps, headers, options) : Refused(url);
}

// Meant for a single part of an address, since '/', '&' and '?' are escaped too: "a b/c" becomes
// "a%20b%2Fc".
std::string Http::EscapeURL(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    // Unsigned so that bytes from 0x80 up index the table with 0 to 15; a negative char would
    // index before it.
    auto byte = static_cast<unsigned char>(c);
    bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                      byte == '.' || byte == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

bool Http::DecodeImage(const uint8_t* data, size_t size, const ImageCaps& caps, ImagePixels& out,
                       std::string& error) {
  // Needed because this can be called when no client has been created.
  GlobalInit();
  HttpErrorKind kind = HttpErrorKind::None;
  return DecodeImageImpl(data, size, caps, out, error, kind);
}

// True means the header was recognised, not that both sizes are above zero. No pixels are decoded.
bool Http::ReadImageSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height) {
  return ReadImageHeader(data, size, width, height) != ImageFormat::Unknown;
}

}  // namespace engine
