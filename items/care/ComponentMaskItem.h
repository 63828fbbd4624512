#pragma once
// A mask drawn from four interchangeable pieces, each a sprite chosen by index; the mask
// maker sets the four when it makes one.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/SpriteAssets.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ComponentMaskItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ComponentMaskItem, BaseItem)

 public:
  static constexpr size_t COMPONENT_COUNT = 4;

  // ---- fields, in order ----
  std::vector<int32_t> componentIds = std::vector<int32_t>(COMPONENT_COUNT, 0);
  engine::Ref<engine::Node> comp1;
  engine::Ref<engine::Node> comp2;
  engine::Ref<engine::Node> comp3;
  engine::Ref<engine::Node> comp4;
  engine::Ref<engine::SpriteRenderer> compSprite1;
  engine::Ref<engine::SpriteRenderer> compSprite2;
  engine::Ref<engine::SpriteRenderer> compSprite3;
  engine::Ref<engine::SpriteRenderer> compSprite4;
  engine::Ref<core::SpriteAssets> compAssets1;
  engine::Ref<core::SpriteAssets> compAssets2;
  engine::Ref<core::SpriteAssets> compAssets3;
  engine::Ref<core::SpriteAssets> compAssets4;
  // Local positions of components 2 to 4 by sprite index.
  const std::vector<engine::Vector2> comp2Pos{{0.0f, 0.732f}, {0.0f, 0.732f}, {0.0f, 0.732f}, {0.0f, 0.732f}};
  const std::vector<engine::Vector2> comp3Pos{{0.0f, -0.58f},  {0.0f, -0.58f},  {0.0f, -0.58f}, {0.0f, -0.58f},
                                              {0.0f, -0.146f}, {0.0f, -0.146f}, {0.0f, 0.08f}};
  const std::vector<engine::Vector2> comp4Pos{{0.0f, 0.387f}, {0.0f, 1.0f},  {0.0f, 0.61f},
                                              {0.0f, 0.62f},  {0.0f, 0.695f}, {0.0f, 0.625f}};

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void InitMask(int32_t id1, int32_t id2, int32_t id3, int32_t id4);

 private:
  // One component shows sprite `id` of its list and, with a position list, moves to its place.
  static void ShowComponent(engine::Node* node, engine::SpriteRenderer* sprite, const core::SpriteAssets* assets,
                            int32_t id, const std::vector<engine::Vector2>* positions);
};

}  // namespace items::care
