#pragma once
// The opening screen: an icon crosses the screen in 5.5 s while four markers pop up behind
// it, each with its sound; a press on the close mask ends it early.
//
// Layout nodes: "Icon", "LeftPoint", "RightPoint" (where the crossing starts and ends),
// "Points" with the markers (at least four), "CloseMask".
#include <cstdint>
#include <vector>

#include "core/Trackable.h"
#include "engine/Node.h"
#include "scene/views/BaseView.h"

namespace scene {

class SceneController;

class SplashView : public BaseView {
 public:
  // Thresholds along the way; markers pop at thresholds 2 to 5.
  static constexpr int32_t STEP_NUM = 9;
  static constexpr float CROSS_SECONDS = 5.5f;
  static constexpr int32_t POINT_NUM = 4;

  explicit SplashView(SceneController* clr);

  void OnLoaded() override;
  // One step of the crossing; false once it has ended (or the screen is gone).
  bool Step(float deltaTime);

  core::WeakRef<SceneController> clr;
  engine::Ref<engine::Node> icon;
  float iconY = 0.0f;
  float startX = 0.0f;
  float endX = 0.0f;
  float curX = 0.0f;
  float step = 0.0f;
  float moveSpeed = 0.0f;
  int32_t curStepIndex = 0;
  int32_t curPointIndex = 0;
  std::vector<engine::Ref<engine::Node>> points;
  engine::Ref<engine::Node> closeMask;

 private:
  void PopPoint(float x);
  void CloseSplash();
};

}  // namespace scene
