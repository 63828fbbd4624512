#pragma once
// The town map: five place buttons that open the scenes, a back button to the title screen,
// a day/night switch, a hold-to-reset button that erases the whole save archive, and the
// living picture of the map scenery. Until the first place has been entered once, only that
// place ("BtnSceneC") reacts and "TipsMask" points the way.
//
// Layout nodes: "MainContent" with "BtnSceneA".."BtnSceneE" (each with "Image"), "DayMask",
// "NightMask", "BtnSun" (with "Image"), "BtnLight" (with "Image"), "Swing1" and "Swing2"
// (each with "Image"), "TouchItem1".."TouchItem4"; beside it "TipsMask", "BtnReset" (with
// "Icon" and the filled image "FillBG"), "BtnBack" and the white "Mask". A missing node
// fails the screen's construction.
#include <cstdint>
#include <string>

#include "core/AudioPlayer.h"
#include "core/Trackable.h"
#include "engine/Node.h"
#include "engine/UIEvents.h"
#include "scene/SceneType.h"
#include "scene/mapview/MapScenery.h"
#include "scene/views/BaseView.h"

namespace engine::ui {
class Image;
}

namespace scene {

class SceneController;

class MapView : public BaseView {
 public:
  // The place a button's node opens (false for any other name).
  static bool SceneOfButton(const std::string& buttonName, SceneType& out);

  explicit MapView(SceneController* clr);

  void OnLoaded() override;
  void IsSunVisibled(bool val);
  // Turns one place button's "Image" into a working button.
  void AddButtonScript(engine::Node* imageNode);
  void OnBtnResetDown();
  void OnBtnResetUp();
  void OnBtnResetExit();
  void ExitBtnReset();

  core::WeakRef<SceneController> clr;
  engine::Ref<engine::Node> maincontent;
  engine::Ref<engine::Node> tipsMask;
  engine::Ref<engine::ui::Image> mask;
  engine::Ref<engine::Node> btnReset;
  engine::Ref<engine::Node> btnResetIcon;
  engine::Ref<engine::ui::Image> btnResetBG;
  bool isInBtnResetArea = false;
  bool isBtnResetAnimPlaying = false;
  bool isBtnResetFillAnimPlaying = false;
  float rotateTime = 0.0f;
  float btnResetMinScale = 1.0f;
  float btnResetMaxScale = 1.25f;
  bool isEnterFreeScene = false;
  bool isSun = true;
  engine::Ref<engine::Node> btnSun;
  core::AudioPlayer resetAudioPlayer;
  MapSceneryButtons sceneryButtons;

  // Which animation of each pair is current: a starting one takes a new number, so the one
  // it replaces stops even when both would see the shared flag set.
  uint32_t scaleAnimId = 0;
  uint32_t fillAnimId = 0;
  // How many times the hold erased the archive (for the log and tests).
  int32_t resetCount = 0;
};

}  // namespace scene
