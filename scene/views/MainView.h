#pragma once
// The title screen: a swaying logo and background icon, a pulsing start button that leads to
// the map screen, and a recommend button whose picture and place come from a promotion index
// downloaded each time the screen opens. The recommend button stays hidden; the downloaded
// promotion list text is kept in SceneModel::promoTxt.
//
// Layout nodes: "Mask" (input blocker, hidden), "Logo", "BGIcon", "BtnStart",
// "BtnRecommend" (with an Image).
//
// The promotion index is fetched only over HTTPS (plain HTTP only from a loopback host) from
// the address the build settings give; with no server configured no request is made.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Trackable.h"
#include "engine/Http.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/UIEvents.h"
#include "scene/views/BaseView.h"

namespace engine::ui {
class Image;
}

namespace scene {

class SceneController;

// Build settings of the title screen, from the content file
// "StreamingAssets/settings/promo" (JSON): the application version, the promotion server
// ("https://host[:port]") and the product's folder on it. Tests set them directly.
struct MainViewSettings {
  static constexpr const char* ResourcePath = "StreamingAssets/settings/promo";

  std::string appVersion = "1.0";
  std::string promoServer;
  std::string productFolder;
  // Request options (a private certificate authority in tests).
  engine::HttpOptions httpOptions;

  // The promotion index address; empty when no server or folder is configured.
  std::string IndexUrl() const;

  static const MainViewSettings& Current();
  static void SetCurrent(const MainViewSettings& settings);
  // Forgets the settings in use; the next Current() reads the file again.
  static void Reset();
  // Reads the JSON text; bad or missing members keep their defaults, an unacceptable server
  // or folder is dropped (logged).
  static MainViewSettings Parse(const std::string& json);
  // An address the promotion may be fetched from: https:// with a host, or http:// to
  // 127.0.0.1, localhost or [::1]; no spaces, control bytes or user part.
  static bool IsFetchableUrl(const std::string& url);
};

class MainView : public BaseView {
 public:
  static constexpr float MIN_LOGO_X = -20.0f;
  static constexpr float MAX_LOGO_X = 20.0f;
  static constexpr float MIN_BG_ICON_X = -30.0f;
  static constexpr float MAX_BG_ICON_X = 30.0f;
  static constexpr float BTN_START_MIN_VAL = 0.9f;
  static constexpr float BTN_START_MAX_VAL = 1.1f;
  static constexpr float BTN_START_TARGET_VAL = 1.3f;

  explicit MainView(SceneController* clr);

  void OnLoaded() override;
  void OnBtnStartDown(engine::BaseEventData& evt);
  void OnBtnRecommendClick(engine::BaseEventData& evt);

  // One frame of the sway and pulse; false once the screen is gone.
  bool StepMainLoop(float deltaTime);
  // The application version times 100 ("1.5" gives 150); none unless it has exactly two
  // parts and reads as a decimal number.
  static std::optional<int64_t> VersionValue(const std::string& version);

  // What a promotion index asks for.
  struct PromoIndex {
    std::string icon;
    std::string url;
    std::string pos;
    int64_t ver = 0;
  };
  // The index text as the download reads it (indexUrl names the host in log lines): none
  // when the download stops there (not an object, no "pos", a version below "ver", an empty
  // or refused "icon" or "url").
  static std::optional<PromoIndex> ReadPromoIndex(const std::string& text, const std::string& indexUrl);
  // The recommend button's place from "pos" ("x,y"); none (logged) when it gives no two
  // numbers.
  static std::optional<engine::Vector2> ReadPromoPos(const std::string& pos);

  core::WeakRef<SceneController> clr;
  engine::Ref<engine::Node> mask;
  engine::Ref<engine::Node> logo;
  float logoAnimTimer = 0.5f;
  bool isLogoMoveLeft = false;
  engine::Ref<engine::Node> bgIcon;
  engine::Ref<engine::Node> btnStart;
  float startAnimTimer = 0.5f;
  bool isStartAnimZoomOut = false;
  bool isStartAnimPlaying = true;
  engine::Ref<engine::Node> btnRecommend;
  engine::Ref<engine::ui::Image> recomendImage;
  // The promotion download of this opening ended (whatever its outcome).
  bool isPromoDone = false;
};

}  // namespace scene
