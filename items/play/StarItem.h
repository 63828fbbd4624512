#pragma once
// A band of twinkling stars the scene lays out and shows when night falls and hides when
// full daylight returns. Each star is lit at first, then fades out and in again in turn.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

// One star of the band.
class StarData {
 public:
  // A fade lasts two seconds.
  static constexpr float FADE_SPEED = 0.5f;

  explicit StarData(engine::Node* star);

  void Init();
  void ResetWaitTime();
  void ResetAnimTime();

  engine::Ref<engine::Node> transform;
  engine::Ref<engine::Node> gameObject;
  engine::Ref<engine::SpriteRenderer> sprite;
  // Lit: the next fade is out.
  bool appear = true;
  float waitTime = 0.0f;
  // 1 down to 0 while fading.
  float animTime = 0.0f;
};

class StarItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(StarItem, items::BaseItem)

 public:
  // The width of one placement cell and the band of star heights.
  static constexpr float EACH_WIDTH = 5.12f;
  static constexpr float START_Y = 7.0f;
  static constexpr float END_Y = 10.0f;

  engine::Ref<engine::Node> star1;
  engine::Ref<engine::Node> star2;
  float width = 0.0f;
  std::vector<StarData> star1s;
  std::vector<StarData> star2s;
  bool isVisible = true;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void InitStars();
  void SetStarVisible(bool val);
  void InitWidth(float layerWidth);
  engine::Node* CreateStar(engine::Node* templateNode);
  static void UpdateStartState(std::vector<StarData>& list);

 private:
  // The star at `count` of `list`, shown again or made from `templateNode`, at (x, y).
  void PlaceStar(std::vector<StarData>& list, engine::Node* templateNode, size_t& count, float x);
};

}  // namespace play
