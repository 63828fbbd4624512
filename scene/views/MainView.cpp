/*
 * Runs the title screen's animations, its start button and the download of a promotion. OnLoaded
 * finds the nodes, ties the buttons to their handlers and starts routines on the client object:
 * MainLoop, which sways and pulses through StepMainLoop, and, when the settings allow it,
 * PromoDownload, which fetches an index, a list and a picture in that order. The routines hold the
 * view weakly and look it up again after a wait, so they end once it is gone. A press on start
 * stops the pulse and lets PressAnim grow the button before the controller is asked for the map
 * screen.
 */
#include "scene/views/MainView.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/Client.h"
#include "core/TextConst.h"
#include "core/Trace.h"
#include "core/UIEventSystem.h"
#include "core/WWWImage.h"
#include "core/ZPTransform.h"
#include "engine/Image.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/UIImage.h"
#include "platform/ad/ADManager.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"

namespace scene {

namespace {

const std::string kMusic = "music_main_view";
const std::string kBtnSound = "sound_btn_1";
// The index file in the product's folder under "promo/".
const std::string kIndexFile = "google.txt";
// The recommend picture is a small icon.
constexpr size_t kMaxIconBytes = 2u * 1024u * 1024u;
constexpr int64_t kMaxIconPixels = 1024 * 1024;

// The one copy of the settings in use. Empty means not read yet: Current fills it from the file,
// SetCurrent overwrites it and Reset empties it.
std::optional<MainViewSettings>& Stored() {
  static std::optional<MainViewSettings> stored;
  return stored;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A decimal number filling the whole text (no spaces, no sign other than '-').
std::optional<double> ParseDecimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "1.5x" is caught by ptr != end. It
  // also accepts "inf" and "nan", which the isfinite test turns away.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so the
// result has at least one entry.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// The text under key, or empty when missing or not a text.
std::string TextOf(const nlohmann::json& root, const char* key) {
  auto it = root.find(key);
  return it != root.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "ver": a number (or a numeric text), truncated; missing or unreadable counts as 0.
int64_t VerOf(const nlohmann::json& root) {
  auto it = root.find("ver");
  if (it == root.end()) return 0;
  std::optional<double> value;
  if (it->is_number()) value = it->get<double>();
  if (it->is_string()) value = ParseDecimal(it->get<std::string>());
  // The bound keeps the cast below within int64_t, as converting a double outside that range is
  // undefined. A "ver" of "3.9" gives 3.
  if (!value || std::fabs(*value) > 1e15) return 0;
  return static_cast<int64_t>(*value);
}

// Cancels a request still running when the download routine is dropped (its host gone).
struct AbortIfPending {
  engine::HttpRequestPtr request;
  ~AbortIfPending() { Release(); }
  void Release() {
    // A finished request is just let go. The pointer is reset afterwards, so a second Release does
    // nothing.
    if (request && !request->IsDone()) request->Abort();
    request.reset();
  }
};

// The host of an address, for log lines (never its path, query or user part).
std::string HostOf(const std::string& url) {
  const size_t start = url.find("://");
  if (start == std::string::npos) return "?";
  const size_t from = start + 3;
  const size_t end = url.find_first_of("/?#", from);
  std::string host = url.substr(from, end == std::string::npos ? std::string::npos : end - from);
  // Cuts at the last '@', so a user part that itself holds one goes as a whole: "a@b@host" leaves
  // "host".
  const size_t at = host.rfind('@');
  if (at != std::string::npos) host.erase(0, at + 1);
  return engine::detail::Printable(host);
}

void SetUniformScale(engine::Node* node, float v) {
  if (node) node->SetLocalScale({v, v, v});
}

engine::Routine MainLoop(core::WeakRef<MainView> view) {
  while (true) {
    MainView* v = view.Get();
    if (!v || !v->StepMainLoop(engine::Time::GetDeltaTime())) co_return;
    co_await engine::EndOfFrame();
  }
}

// Shrinks the start button from its present scale to zero at 1.0 per second, so from 1.3 it takes
// about 1.3 s. It ends early when the view or its tree is gone.
engine::Routine ReleaseAnim(core::WeakRef<MainView> view) {
  float s = 0.0f;
  if (MainView* v = view.Get()) {
    if (engine::Node* btn = v->btnStart.Get()) s = btn->GetLocalScale().x;
  }
  while (true) {
    MainView* v = view.Get();
    engine::Node* btn = v && v->rootNode ? v->btnStart.Get() : nullptr;
    if (!btn) co_return;
    s -= engine::Time::GetDeltaTime();
    if (s <= 0.0f) {
      SetUniformScale(btn, 0.0f);
      co_return;
    }
    SetUniformScale(btn, s);
    co_await engine::EndOfFrame();
  }
}

// Grows the start button from wherever the pulse left it, which avoids a jump, at 1.0 per second:
// from 1.0 it reaches 1.3 after about 0.3 s. The screen change waits for that moment.
engine::Routine PressAnim(core::WeakRef<MainView> view) {
  float s = 1.0f;
  if (MainView* v = view.Get()) {
    if (engine::Node* btn = v->btnStart.Get()) s = btn->GetLocalScale().x;
  }
  while (true) {
    MainView* v = view.Get();
    if (!v || !v->rootNode) co_return;
    engine::Node* btn = v->btnStart.Get();
    s += engine::Time::GetDeltaTime();
    if (s >= MainView::BTN_START_TARGET_VAL) {
      SetUniformScale(btn, MainView::BTN_START_TARGET_VAL);
      // Started as a routine of its own, before the screen change, because this one ends here. It
      // needs no living view: once the weak reference is empty it stops.
      if (core::Client* host = core::Client::GetInstance()) engine::StartRoutine(host, ReleaseAnim(view));
      if (SceneController* controller = v->clr.Get()) controller->ChangeScene(SceneType::MAP_VIEW);
      co_return;
    }
    SetUniformScale(btn, s);
    co_await engine::EndOfFrame();
  }
}

// Steps 3 to 5 of the download, for one opening of the screen.
engine::Routine PromoDownload(core::WeakRef<MainView> view, std::string indexUrl, engine::HttpOptions options) {
  // Lives in the routine's frame, so its destructor marks the download as done at whichever
  // co_return ends it, and also when the routine is dropped while waiting. A new early exit needs
  // no extra line for this.
  struct DoneMark {
    core::WeakRef<MainView> view;
    ~DoneMark() {
      if (MainView* v = view.Get()) v->isPromoDone = true;
    }
  } done{view};

  AbortIfPending index{engine::Http::Get(indexUrl, {}, options)};
  co_await index.request;
  if (!index.request->Succeeded()) {
    core::Trace::Log("推广索引下载失败：" + HostOf(indexUrl) + " " + engine::detail::Printable(index.request->GetError()) +
                     " (" + std::to_string(index.request->GetStatusCode()) + ")");
    co_return;
  }
  // The view may have been closed during the wait, so it is looked up again after each download
  // instead of being kept in a pointer across a co_await.
  if (!view.Get() || !view.Get()->rootNode) co_return;
  const std::optional<MainView::PromoIndex> promo = MainView::ReadPromoIndex(index.request->GetText(), indexUrl);
  if (!promo) co_return;
  // These references point into promo, which stays in the routine's frame across the waits below.
  const std::string& icon = promo->icon;
  const std::string& url = promo->url;

  AbortIfPending list{engine::Http::Get(url, {}, options)};
  co_await list.request;
  if (!list.request->Succeeded() || !view.Get() || !view.Get()->rootNode) co_return;

  // The limits go along with the request and bound both the bytes and the pixels of the picture.
  engine::ImageCaps caps;
  caps.maxBytes = kMaxIconBytes;
  caps.maxPixels = kMaxIconPixels;
  AbortIfPending picture{engine::Http::GetImage(icon, caps, {}, options)};
  co_await picture.request;
  MainView* v = view.Get();
  if (!picture.request->Succeeded() || !picture.request->HasImage() || !v || !v->rootNode) co_return;

  // Stored only after the list and the picture have both arrived; an earlier exit leaves the
  // previous promoTxt as it was.
  if (SceneModel* model = SceneModel::TryInstance()) model->promoTxt = list.request->GetText();
  engine::Node* btn = v->btnRecommend.Get();
  auto* image = btn ? btn->GetComponent<engine::ui::Image>() : nullptr;
  v->recomendImage = image;
  if (image) {
    btn->SetActive(false);
    if (std::shared_ptr<engine::Sprite> sprite = core::MakeDownloadedSprite(picture.request->TakeImage(), "recommend")) {
      image->SetSprite(sprite);
      image->SetNativeSize();
    }
    btn->SetActive(false);
  }
  // The place comes last, so an unreadable "pos" still keeps the list text and the new picture,
  // and the button stays where it was.
  const std::optional<engine::Vector2> at = MainView::ReadPromoPos(promo->pos);
  if (!at) co_return;
  if (auto* rect = btn ? btn->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(*at);
}

}  // namespace

// ---------------------------------------------------------------- settings

std::string MainViewSettings::IndexUrl() const {
  if (promoServer.empty() || productFolder.empty()) return {};
  return promoServer + "/promo/" + productFolder + "/" + kIndexFile;
}

const MainViewSettings& MainViewSettings::Current() {
  std::optional<MainViewSettings>& stored = Stored();
  // The file is read on first use only. When it is missing the defaults are stored too, so it
  // isn't looked for again until Reset.
  if (!stored) {
    std::shared_ptr<engine::TextAsset> text = engine::Resources::Load<engine::TextAsset>(ResourcePath);
    stored = text ? Parse(text->GetText()) : MainViewSettings();
  }
  return *stored;
}

void MainViewSettings::SetCurrent(const MainViewSettings& settings) { Stored() = settings; }
void MainViewSettings::Reset() { Stored().reset(); }

MainViewSettings MainViewSettings::Parse(const std::string& json) {
  MainViewSettings settings;
  const nlohmann::json root = engine::ParseJson(json).value_or(nlohmann::json());
  if (!root.is_object()) {
    engine::Log::Warning("Title screen settings: not a JSON object; the defaults are used");
    return settings;
  }
  // The three texts share one rule: a missing key or a value of another type leaves that default
  // alone, and the other keys are still read.
  for (auto [key, out] : {std::pair<const char*, std::string*>{"appVersion", &settings.appVersion},
                          {"promoServer", &settings.promoServer},
                          {"productFolder", &settings.productFolder}}) {
    auto it = root.find(key);
    if (it == root.end()) continue;
    if (it->is_string()) {
      *out = it->get<std::string>();
    } else {
      engine::Log::Warning("Title screen settings: %s is not a text; ignored", key);
    }
  }
  std::string& server = settings.promoServer;
  while (!server.empty() && server.back() == '/') server.pop_back();
  // Only the scheme and the host: the rest of the address is made here.
  const size_t hostStart = server.find("://");
  const bool bareHost = hostStart != std::string::npos && server.find_first_of("/?#", hostStart + 3) == std::string::npos;
  if (!server.empty() && (!bareHost || !IsFetchableUrl(server))) {
    engine::Log::Warning("Title screen settings: promotion server refused (HTTPS, or HTTP to loopback only)");
    server.clear();
  }
  std::string& folder = settings.productFolder;
  // The folder becomes one segment of the index address. "." and ".." are made of allowed
  // characters but would change the path, so they are ruled out by name; a slash fails the loop
  // below.
  bool folderOk = !folder.empty() && folder != "." && folder != "..";
  for (char c : folder) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    folderOk = folderOk && ok;
  }
  if (!folder.empty() && !folderOk) {
    engine::Log::Warning("Title screen settings: product folder refused");
    folder.clear();
  }
  return settings;
}

bool MainViewSettings::IsFetchableUrl(const std::string& url) {
  for (char c : url) {
    // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and count
    // as control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '\\') return false;
  }
  bool secure = false;
  size_t from = 0;
  if (StartsWithNoCase(url, "https://")) {
    secure = true;
    from = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    from = 7;
  } else {
    return false;
  }
  const size_t end = url.find_first_of("/?#", from);
  const std::string authority = url.substr(from, end == std::string::npos ? std::string::npos : end - from);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  if (secure) return true;
  // Plain HTTP only for the machine itself (local test servers).
  std::string host = authority;
  // Handled before the search for a colon, which would cut this address at its own first one.
  // Behind the five characters only a port may follow: "[::1]:8080" passes and "[::1]x" does not.
  if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
  const size_t colon = host.find(':');
  if (colon != std::string::npos) host = host.substr(0, colon);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host == "localhost" || host == "127.0.0.1";
}

// ---------------------------------------------------------------- the screen

MainView::MainView(SceneController* clr) : BaseView("prefabs/ui/mainview", "MainView"), clr(clr) {}

std::optional<int64_t> MainView::VersionValue(const std::string& version) {
  // Exactly one dot is required, so "2" and "1.2.3" both give none. The value is then read as one
  // decimal, not as two parts: "1.1" and "1.10" both give 110, and "1.05" gives 105.
  if (Split(version, '.').size() != 2) return std::nullopt;
  const std::optional<double> number = ParseDecimal(version);
  if (!number || std::fabs(*number) > 1e12) return std::nullopt;
  // Rounded: 1.15 × 100 is 114.999... in binary.
  return static_cast<int64_t>(std::llround(*number * 100.0));
}

void MainView::OnLoaded() {
  mask = GetChild("Mask");
  logo = GetChild("Logo");
  SetChildText("Logo/Title", core::TextConst::TEXT_TITLE);
  bgIcon = GetChild("BGIcon");
  btnStart = GetChild("BtnStart");
  btnRecommend = GetChild("BtnRecommend");
  // Checked before a listener is added or a routine started, so a layout with a missing node
  // leaves neither behind.
  if (!mask || !logo || !bgIcon || !btnStart || !btnRecommend) {
    throw std::runtime_error("主界面缺少节点");
  }
  core::WeakRef<MainView> self(this);
  core::UIEventSystem::Get(btnStart.Get())
      ->AddEventListener(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData& evt) {
        if (MainView* v = self.Get()) v->OnBtnStartDown(evt);
      });
  // Binding hides the recommend button: it is not offered in this build.
  core::UIEventSystem::Get(btnRecommend.Get())
      ->AddEventListener(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData& evt) {
        if (MainView* v = self.Get()) v->OnBtnRecommendClick(evt);
      });

  core::Client* host = core::Client::GetInstance();
  if (!host) {
    core::Trace::LogError("界面 " + viewName + " 没有入口对象，动画无法运行");
  } else {
    engine::StartRoutine(host, MainLoop(self));
    const MainViewSettings& settings = MainViewSettings::Current();
    const std::string indexUrl = settings.IndexUrl();
    // Step 1: the version decides whether anything is asked at all.
    if (!indexUrl.empty() && VersionValue(settings.appVersion)) {
      engine::StartRoutine(host, PromoDownload(self, indexUrl, settings.httpOptions));
    } else {
      isPromoDone = true;
    }
  }
  core::AudioManager::Instance().PlayMusic(kMusic);
}

std::optional<MainView::PromoIndex> MainView::ReadPromoIndex(const std::string& text, const std::string& indexUrl) {
  const nlohmann::json root = engine::ParseJson(text).value_or(nlohmann::json());
  if (!root.is_object()) {
    core::Trace::Log("推广索引不是 JSON 对象：" + HostOf(indexUrl));
    return std::nullopt;
  }
  PromoIndex promo;
  promo.icon = TextOf(root, "icon");
  promo.url = TextOf(root, "url");
  // Only a missing "pos" stops the download here. One that is not a text is read as empty and
  // fails later in ReadPromoPos, after the picture is set.
  if (root.find("pos") == root.end()) {
    core::Trace::LogError("推广索引缺少 pos");
    return std::nullopt;
  }
  promo.pos = TextOf(root, "pos");
  promo.ver = VerOf(root);
  const std::optional<int64_t> version = VersionValue(MainViewSettings::Current().appVersion);
  // "ver" is on the same scale as VersionValue: application version "1.5" counts as 150, so an
  // index with 150 is taken and one with 151 is not.
  if (!version || *version < promo.ver || promo.icon.empty() || promo.url.empty()) return std::nullopt;
  // Both addresses come from the downloaded text, so they pass the same test as the server in the
  // settings, and they pass it before either is requested.
  if (!MainViewSettings::IsFetchableUrl(promo.url) || !MainViewSettings::IsFetchableUrl(promo.icon)) {
    core::Trace::LogWarning("推广索引的地址被拒绝（只接受 https）：" + HostOf(promo.url) + " " + HostOf(promo.icon));
    return std::nullopt;
  }
  return promo;
}

std::optional<engine::Vector2> MainView::ReadPromoPos(const std::string& pos) {
  // Parts after the second are ignored: "10,20,5" gives (10, 20). A space is not skipped, so "10,
  // 20" is refused.
  const std::vector<std::string> parts = Split(pos, ',');
  std::optional<double> x = parts.size() >= 2 ? ParseDecimal(parts[0]) : std::nullopt;
  std::optional<double> y = parts.size() >= 2 ? ParseDecimal(parts[1]) : std::nullopt;
  // A number beyond a float's range would place the button at infinity.
  const auto fits = [](const std::optional<double>& v) {
    return v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max());
  };
  if (!fits(x) || !fits(y)) {
    core::Trace::LogError("推广索引的 pos 无法读取：" + engine::detail::Printable(pos));
    return std::nullopt;
  }
  return engine::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}

bool MainView::StepMainLoop(float deltaTime) {
  if (IsDestroyed() || !rootNode) return false;
  // One swing takes 3 s. The timer starts at 0.5, halfway, so both nodes begin at x = 0 and the
  // first swing lasts 1.5 s. The background icon moves against the logo.
  logoAnimTimer += deltaTime / 3.0f;
  const float t = logoAnimTimer;
  if (isLogoMoveLeft) {
    core::ZPTransform::SetLocalX(logo.Get(), engine::Mathf::Lerp(MIN_LOGO_X, MAX_LOGO_X, t));
    core::ZPTransform::SetLocalX(bgIcon.Get(), engine::Mathf::Lerp(MAX_BG_ICON_X, MIN_BG_ICON_X, t));
  } else {
    core::ZPTransform::SetLocalX(logo.Get(), engine::Mathf::Lerp(MAX_LOGO_X, MIN_LOGO_X, t));
    core::ZPTransform::SetLocalX(bgIcon.Get(), engine::Mathf::Lerp(MIN_BG_ICON_X, MAX_BG_ICON_X, t));
  }
  // Turning round and restarting at 0 keeps the position: a swing that ends at -20 is followed by
  // one that starts there.
  if (logoAnimTimer >= 1.0f) {
    logoAnimTimer = 0.0f;
    isLogoMoveLeft = !isLogoMoveLeft;
  }
  if (isStartAnimPlaying) {
    // One half of the pulse takes about 0.67 s. The timer starts at 0.5 here too, so the button
    // begins at scale 1.0, midway between 0.9 and 1.1.
    startAnimTimer += 1.5f * deltaTime;
    const float v = isStartAnimZoomOut ? engine::Mathf::Lerp(BTN_START_MAX_VAL, BTN_START_MIN_VAL, startAnimTimer)
                                       : engine::Mathf::Lerp(BTN_START_MIN_VAL, BTN_START_MAX_VAL, startAnimTimer);
    SetUniformScale(btnStart.Get(), v);
    if (startAnimTimer >= 1.0f) {
      startAnimTimer = 0.0f;
      isStartAnimZoomOut = !isStartAnimZoomOut;
    }
  }
  return true;
}

void MainView::OnBtnStartDown(engine::BaseEventData&) {
  core::AudioManager::Instance().PlaySound(kBtnSound);
  // The pulse must stop before PressAnim runs, since both write the button's scale and
  // StepMainLoop would undo the growth every frame.
  isStartAnimPlaying = false;
  if (core::Client* host = core::Client::GetInstance()) {
    engine::StartRoutine(host, PressAnim(core::WeakRef<MainView>(this)));
  }
  // Blocks input while the press animation runs, so that a second press can't start another one.
  core::ZPTransform::SetObjectActive(mask.Get(), true);
  // An exception from the ad call is logged and goes no further; the press animation is already
  // started and still leads to the map screen.
  try {
    platform::ADManager::Instance().ShowBox();
  } catch (const std::exception& e) {
    core::Trace::LogError(std::string("盒子广告失败：") + e.what());
  }
}

void MainView::OnBtnRecommendClick(engine::BaseEventData&) {
  if (SceneController* controller = clr.Get()) controller->OCValidationView(true, false, 3);
}

}  // namespace scene
