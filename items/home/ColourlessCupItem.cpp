/*
 * Restores and saves only the liquid's level, leaving out colour mixing.
 */
#include "items/home/ColourlessCupItem.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "items/framework/FillSprite.h"

namespace items {

void ColourlessCupItem::InitWater(const std::shared_ptr<scene::ItemArchiveData>& data) {
  engine::Node* liquid = FindModelChild("WaterFill");
  waterSprite = liquid ? liquid->GetComponent<engine::SpriteRenderer>() : nullptr;
  InitFillSprite(waterSprite.Get());
  // Saved as the plain level, so no record, or one that is not finite, gives an empty cup.
  const float restored = data ? data->floatParam1 : 0.0f;
  SetFillAmount(std::isfinite(restored) ? engine::Mathf::Clamp01(restored) : 0.0f);
  needMixColor = false;
}

void ColourlessCupItem::PackDetailData(nlohmann::ordered_json& obj) {
  // Does not call the base version, so nothing else is written here.
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(fillAmount);
}

}  // namespace items
