/*
 * Runs a picture download as a coroutine and hands the result to a UI image. Init stores the
 * settings, Load starts LoadRoutine with the current address, and the routine checks the scheme,
 * waits for the request, builds a sprite and calls Finish. Failures are logged and still reach
 * Finish, so the callback does not depend on success. The log lines are built from the helpers
 * that reduce an address to its scheme or host.
 */
#include "core/WWWImage.h"

#include <cctype>
#include <exception>
#include <memory>
#include <utility>

#include "core/Trace.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/UIImage.h"

namespace core {

namespace {

// Promotion icons are small; these limits keep a wrong or hostile address from costing much.
constexpr size_t kMaxImageBytes = 4u * 1024u * 1024u;
// 4,194,304 pixels, which at four bytes each is 16 MiB of RGBA data.
constexpr int64_t kMaxImagePixels = 2048 * 2048;

bool IsHttps(const std::string& address) {
  static const char kScheme[] = "https://";
  // sizeof counts the terminating zero, so 9 - 1 = 8.
  const size_t n = sizeof kScheme - 1;
  if (address.size() <= n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
  }
  return true;
}

// The scheme alone, for log lines: addresses may carry tokens in their query.
std::string SchemeOf(const std::string& address) {
  const size_t end = address.find("://");
  // The length limit keeps a "://" found far into the text from turning everything before it into
  // a logged scheme.
  if (end == std::string::npos || end > 16) return "none";
  return engine::detail::Printable(address.substr(0, end));
}

// The host alone, for log lines.
std::string HostOf(const std::string& address) {
  const size_t start = address.find("://");
  if (start == std::string::npos) return "?";
  const size_t from = start + 3;
  const size_t end = address.find_first_of("/?#", from);
  std::string authority = address.substr(from, end == std::string::npos ? std::string::npos : end - from);
  // Never the user name or password.
  const size_t at = authority.rfind('@');
  // Cuts at the last '@', so a password that itself contains one is removed whole. A port stays in
  // the result.
  if (at != std::string::npos) authority.erase(0, at + 1);
  return engine::detail::Printable(authority);
}

// Cancels a request that is still running when the load routine is dropped (its host
// destroyed), so the worker does not fetch for nobody.
struct AbortIfPending {
  engine::HttpRequestPtr request;
  // The guard lives in the coroutine frame, so destroying a suspended routine runs this. After the
  // routine resets the pointer there is nothing left to abort.
  ~AbortIfPending() {
    if (request && !request->IsDone()) request->Abort();
  }
};

}  // namespace

std::shared_ptr<engine::Sprite> MakeDownloadedSprite(engine::ImagePixels pixels, const std::string& name) {
  // The sign tests come before the casts, because a negative side would become a huge size_t.
  // Casting before multiplying keeps the product out of int range limits; a 2 by 3 picture needs
  // exactly 24 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.width > engine::Image::kMaxSide ||
      pixels.height > engine::Image::kMaxSide ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4u) {
    return nullptr;
  }
  engine::Image picture(pixels.width, pixels.height);
  if (picture.Empty()) return nullptr;
  // Replaces the whole buffer of the new image, which is why the size had to match exactly above.
  picture.Pixels() = std::move(pixels.rgba);
  std::shared_ptr<engine::Texture> texture = engine::Texture::FromImage(picture);
  if (!texture) return nullptr;
  const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                           static_cast<float>(texture->GetHeight()));
  return engine::Sprite::Create(texture, whole, engine::Vector2(0.0f, 0.0f), 100.0f, name);
}

void WWWImage::Reflect(engine::TypeBuilder<WWWImage>& t) {
  t.Field("url", &WWWImage::url).Field("img", &WWWImage::img);
}

WWWImage::WWWImage() {
  imageCaps.maxBytes = kMaxImageBytes;
  imageCaps.maxPixels = kMaxImagePixels;
}

void WWWImage::Init(const std::string& newUrl, engine::Ref<engine::ui::Image> newImg, Action newAction) {
  url = newUrl;
  img = std::move(newImg);
  action = std::move(newAction);
}

void WWWImage::Load() {
  if (url.empty()) return;
  // The address goes into the coroutine by value, so changing url later does not affect a load
  // already under way.
  engine::StartRoutine(this, LoadRoutine(url));
}

engine::Routine WWWImage::LoadRoutine(std::string requestUrl) {
  if (!IsHttps(requestUrl)) {
    engine::Log::Warning("WWWImage on '%s': refused an address with scheme '%s'; only https is fetched",
                         GetNode()->GetName().c_str(), SchemeOf(requestUrl).c_str());
    // The callback never runs inside Load.
    co_await engine::NextFrame();
    Finish();
    co_return;
  }
  AbortIfPending pending{engine::Http::GetImage(requestUrl, imageCaps, {}, httpOptions)};
  co_await pending.request;
  engine::HttpRequest& request = *pending.request;
  if (!request.Succeeded() || !request.HasImage()) {
    // A request can succeed without yielding an image; its error text is then empty and this
    // wording stands in.
    const std::string why = request.GetError().empty() ? std::string("not a picture") : request.GetError();
    Trace::LogWarning("WWWImage on '" + GetNode()->GetName() + "': picture from " + HostOf(requestUrl) +
                      " not loaded: " + engine::detail::Printable(why) + " (status " +
                      std::to_string(request.GetStatusCode()) + ")");
  } else if (engine::ui::Image* target = img.Get()) {
    // The target was looked up after the wait, so an image that reads null by now is skipped
    // without a log line and the load still finishes.
    std::shared_ptr<engine::Sprite> sprite = MakeDownloadedSprite(request.TakeImage(), "wwwimage");
    if (sprite) {
      target->SetSprite(sprite);
      target->SetNativeSize();
    } else {
      Trace::LogWarning("WWWImage on '" + GetNode()->GetName() + "': picture from " + HostOf(requestUrl) +
                        " has bad pixels");
    }
  }
  // Lets go of the request before the callback runs; the reference taken from it above must not be
  // used past this point.
  pending.request.reset();
  Finish();
}

void WWWImage::Finish() {
  // Calling an empty std::function would throw.
  if (!action) return;
  // A copy: the callback may replace the component's action.
  Action callback = action;
  // Stops an exception from the callback here, so it does not travel into LoadRoutine and whatever
  // resumes it.
  try {
    callback(this);
  } catch (const std::exception& e) {
    engine::Log::Error("WWWImage on '%s': callback threw: %s", GetNode()->GetName().c_str(), e.what());
  } catch (...) {
    engine::Log::Error("WWWImage on '%s': callback threw an unknown exception", GetNode()->GetName().c_str());
  }
}

}  // namespace core
