#pragma once
// The overlay over a playing scene: the back button to the map screen and a mask that
// blocks touches while the scene loads (or while a ride says so).
//
// Layout nodes: "BtnBack", "Mask".
#include "core/ButtonObject.h"
#include "core/Trackable.h"
#include "engine/Node.h"
#include "scene/views/BaseView.h"

namespace scene {

class SceneController;

class GameView : public BaseView {
 public:
  // The back button's scale at rest and pressed.
  static constexpr float MIN_SCALE = 1.0f;
  static constexpr float MAX_SCALE = 1.25f;

  explicit GameView(SceneController* clr);

  void OnLoaded() override;
  // Shows or hides the mask; remembered until the layout is there.
  void SetMaskActive(bool val);

  core::WeakRef<SceneController> clr;
  engine::Ref<engine::Node> btnBack;
  engine::Ref<core::ButtonObject> btnBackObj;
  engine::Ref<engine::Node> mask;

 private:
  bool maskActive = true;
};

}  // namespace scene
