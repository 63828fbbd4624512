#pragma once
// The curtain between screens: it fades in, fires "game.loading_view_appear" on itself when
// fully shown, waits for the controller to set isClosing, then fades its icon and itself
// out and destroys itself through the controller.
//
// Layout nodes: the root's canvas group, "Icon" with its canvas group and one child per
// icon (one is shown at a time).
#include <cstdint>

#include "core/Trackable.h"
#include "engine/Node.h"
#include "engine/UI.h"
#include "scene/views/BaseView.h"

namespace scene {

class SceneController;

class LoadingView : public BaseView {
 public:
  // Alpha per second of the fade-out of the icon and of the curtain.
  static constexpr float FADE_OUT_SPEED = 2.0f;
  // The curtain starts fading once the icon's alpha is below this.
  static constexpr float ICON_FADE_THRESHOLD = 0.4f;

  explicit LoadingView(SceneController* clr);

  // With true the curtain starts again from transparent at `speed` alpha per second with a
  // new icon, and waits for the next isClosing even if it was fading out; with false it
  // shows at once.
  void IsAppear(bool val, float speed);
  void RandomIcon();
  void OnLoaded() override;
  void CloseView() { isClosing = true; }
  // One step of the curtain; false once it is gone (or the screen is).
  bool Step(float deltaTime);

  core::WeakRef<SceneController> clr;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Node> iconTrans;
  engine::Ref<engine::CanvasGroup> iconCanvas;
  bool isAppear = false;
  bool isClosing = false;
  float canvasAlpha = 1.0f;
  float iconAlpha = 1.0f;
  float appearSpeed = 1.0f;
};

}  // namespace scene
