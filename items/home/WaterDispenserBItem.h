#pragma once
// A drinks dispenser with a choice of drinks: each tap moves on to the next of the kind's
// colours, shown in the tank ("WaterFill") and in the stream, and cups filled under it take
// the colour shown. The chosen colour is saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "items/framework/WaterDispenserItem.h"

namespace items {

class WaterDispenserBItem : public WaterDispenserItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterDispenserBItem, WaterDispenserItem)

 public:
  // ---- fields ----
  // From the kind's parameters, "r,g,b|r,g,b|...": empty when they are missing or faulty,
  // and the model keeps its own colours.
  std::vector<engine::Color32> colors;
  int32_t colorIndex = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> waterFillSprites;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The stream's colour: what a cup under the outlet receives.
  engine::Color32 GetBodyColor() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // An index outside the colours gives the first.
  void SetColor(int32_t val);

  // The colours of `text`; none, with a logged error naming the kind `id`, when the text is
  // empty or any colour is not three whole numbers 0 to 255.
  static std::vector<engine::Color32> ParseColors(const std::string& text, const std::string& id);
};

}  // namespace items
