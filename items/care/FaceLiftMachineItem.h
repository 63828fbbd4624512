#pragma once
// The beauty salon's face-lift machines: the panel buttons design a face on a preview head,
// and the confirm button closes the mask over the character lying on the machine's bed and
// gives it that face and skin colour. The first machine's mask slides sideways; the B
// machine's mask comes down while five lights blink.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace characters {
class CharacterItem;
}

namespace items::care {

class FaceLiftMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FaceLiftMachineItem, BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, MoveRight = 1, StayRight = 2, MoveLeft = 3 };

  // Seconds of the mask's slide and of its stay over the bed.
  static constexpr float MOVE_TIME = 1.0f;
  static constexpr float STAY_TIME = 1.5f;
  // The burst shows this far left of the served character.
  static constexpr float EFFECT_X = -2.0f;
  static constexpr float EXPLODE_TIME = 2.0f;

  // ---- fields, in order ----
  float ORIGINAL_X = 0.6f;
  float TARGET_X = 3.0f;
  int32_t MAX_EYE_ID = 10;
  int32_t MAX_NOSE_ID = 6;
  int32_t MAX_BROW_ID = 16;
  int32_t MAX_MOUTH_ID = 13;
  int32_t MAX_FEATURE_ID = 11;
  // The skin palette; entries 0 and 2 are the same colour.
  std::vector<engine::Color32> colors{
      {237, 178, 160, 255}, {255, 222, 194, 255}, {237, 178, 160, 255}, {161, 114, 84, 255}, {168, 100, 77, 255},
  };
  int32_t eyeId = 0;
  int32_t noseId = 0;
  int32_t browId = 0;
  int32_t mouthId = 0;
  int32_t featureId = 0;
  int32_t colorIndex = 0;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> head;
  engine::Ref<engine::Node> face;
  engine::Ref<engine::Node> mask;
  std::vector<engine::Ref<engine::Node>> btns;
  engine::Ref<characters::CharacterItem> selectCharacter;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the item base's late update: the machine only runs its serving sequence.
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // ---- own operations ----
  void InitFace(int32_t eyeId, int32_t noseId, int32_t browId, int32_t mouthId, int32_t featureId);
  // The first palette entry equal to `color`, else entry 0.
  void InitColor(engine::Color32 color);
  void ResetColor();
  void ResetEye();
  void ResetNose();
  void ResetBrow();
  void ResetMouth();
  void ResetFeature();
  void NextEye();
  void NextNose();
  void NextBrow();
  void NextMouth();
  void NextFeature();
  void NextColor();
  static void SetBtnState(engine::Node* button, bool isDown);
  // The part's "Sprite" takes the template's sprite and place; no template clears it.
  static void ChangeSprite(engine::Node* part, engine::Node* templateNode);
  static void ChangeSprite(engine::SpriteRenderer* renderer, engine::Node* templateNode);
  static void ChangeSprite(engine::SpriteRenderer* renderer, engine::SpriteRenderer* templateRenderer);

 private:
  // The preview part `partPath` under the head from the character template at `templatePath`.
  void DrawPart(const char* partPath, const std::string& templatePath);
  void SetMaskX(float x);
};

class FaceLiftMachineBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FaceLiftMachineBItem, BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, MoveDown = 1, Stay1 = 2, Stay2 = 3, MoveUp = 4 };

  static constexpr int32_t LIGHT_COUNT = 5;
  // Seconds of the mask's moves, of the running lights and of the closing pulse.
  static constexpr float MOVE_TIME = 1.0f;
  static constexpr float STAY1_TIME = 3.0f;
  static constexpr float STAY2_TIME = 1.0f;
  // A light pulse rises for half its time and falls for the other half.
  static constexpr float PULSE_TIME = 0.6f;
  // Where the effects show above "EfcPoint", and how long.
  static constexpr engine::Vector3 EXPLODE_OFFSET{0.0f, 0.8f, -0.0004f};
  static constexpr engine::Vector3 BLINK_OFFSET{0.0f, 0.5f, -0.0004f};
  static constexpr float EXPLODE_TIME = 1.0f;

  // ---- fields, in order ----
  float ORIGINAL_Y = 0.15f;
  float TARGET_Y = -1.65f;
  int32_t MAX_EYE_ID = 15;
  int32_t MAX_NOSE_ID = 9;
  int32_t MAX_BROW_ID = 46;
  int32_t MAX_MOUTH_ID = 26;
  int32_t MAX_FEATURE_ID = 28;
  std::vector<engine::Color32> colors{
      {255, 218, 190, 255}, {232, 171, 126, 255}, {161, 114, 84, 255}, {255, 222, 194, 255}, {237, 178, 160, 255},
      {161, 114, 84, 255},  {138, 66, 40, 255},   {152, 87, 59, 255},  {255, 214, 186, 255}, {210, 126, 72, 255},
      {229, 170, 152, 255}, {254, 156, 135, 255}, {168, 100, 77, 255},
  };
  int32_t eyeId = 0;
  int32_t noseId = 0;
  int32_t browId = 0;
  int32_t mouthId = 0;
  int32_t featureId = 0;
  int32_t colorIndex = 0;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  bool isLightOn = false;
  float lightTimer = 0.0f;
  int32_t curLightIndex = 0;
  engine::Ref<engine::Node> faceMask;
  engine::Ref<engine::Node> head;
  engine::Ref<engine::Node> face;
  std::vector<engine::Ref<engine::Node>> btns;
  std::array<engine::Ref<engine::SpriteRenderer>, LIGHT_COUNT> lights;
  engine::Ref<engine::SpriteRenderer> selectedLight;
  engine::Ref<characters::CharacterItem> selectCharacter;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the item base's late update: the machine only runs its serving sequence.
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // ---- own operations ----
  void InitFace(int32_t eyeId, int32_t noseId, int32_t browId, int32_t mouthId, int32_t featureId);
  void InitColor(engine::Color32 color);
  void ResetColor();
  void ResetEye();
  void ResetNose();
  void ResetBrow();
  void ResetMouth();
  void ResetFeature();
  void NextEye();
  void NextNose();
  void NextBrow();
  void NextMouth();
  void NextFeature();
  void NextColor();
  static void SetBtnState(engine::Node* button, bool isDown);
  // The part's "Sprite" shows `sprite` at local (x, y).
  static void ChangeSprite(engine::Node* part, std::shared_ptr<engine::Sprite> sprite, float x, float y);
  void NextLight();

 private:
  // The preview part `partPath` under the head from the body row `rowId`.
  void DrawPart(const char* partPath, const std::string& rowId);
  void SetMaskY(float y);
  void SetLightAlpha(engine::SpriteRenderer* light, float alpha);
  void HideLights();
};

}  // namespace items::care
