/*
 * Restores a ticket's number from its archive, draws it as two digit pictures and writes it back
 * when saving.
 */
#include "items/home/NumberCardItem.h"

#include <nlohmann/json.hpp>

#include "core/SpriteAssets.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"

namespace items {

void NumberCardItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  nums = FindTwoDigits(model.Get());
  for (const engine::Ref<engine::SpriteRenderer>& digit : nums) {
    if (digit) core::ZPTransform::SetLocalZ(digit->GetNode(), -0.00001f);
  }
  // Zero stands for a ticket without a number yet, so its digits are left alone.
  if (archiveData && archiveData->state != 0) InitNumber(archiveData->state);
}

void NumberCardItem::InitNumber(int32_t val) {
  // A value such as 100 changes neither num nor the digits.
  if (val < MIN_NUM || val > MAX_NUM) return;
  num = val;
  ShowTwoDigits(nums, model ? model->GetComponent<core::SpriteAssets>() : nullptr, val);
}

void NumberCardItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = num;
}

}  // namespace items
