#pragma once
// An item selector: a tap on its display steps through the pictures of the kinds it makes,
// and a press on its confirm button makes the kind shown, while fewer than `createAmount` of
// its items are in the scene.
#include <cstdint>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items {

class SelectCreateItemItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SelectCreateItemItem, BaseItem)

 public:
  static constexpr float EXPLODE_TIME = 2.0f;
  static inline const engine::Vector3 EFFECT_OFFSET{0.0f, 0.4f, -0.0004f};

  // ---- fields ----
  // The picture shown.
  int32_t selectIndex = 0;
  // Each child a picture, named by the id of the kind it makes.
  engine::Ref<engine::Node> displayer;
  engine::Ref<engine::Node> btnConfirm;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shows exactly the picture at `index`; an index outside the pictures shows the first.
  // Nothing without pictures or when it is shown already.
  void SetDisplayerImage(int32_t index);
  static void SetBtnState(engine::Node* trans, bool isDown);

 private:
  int32_t PictureCount() const;
  void ShowSelected();
  // The kind shown made at "CreatePoint", recorded and greeted.
  void CreateSelected();
};

}  // namespace items
