#include "items/care/MachineSteps.h"

#include <algorithm>

#include "engine/Random.h"
#include "items/framework/FillSprite.h"

namespace items::care {

std::string DigitText(int32_t num, int32_t width) {
  if (width <= 0) return std::string();
  std::string text = std::to_string(std::max(num, 0));
  if (static_cast<int32_t>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text.substr(0, width);
}

void DigitDisplays::Init(const BaseItem& item) {
  const engine::Node* model = item.model.Get();
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
}

void DigitDisplays::SetNumber(int32_t num, engine::Node* numTrans, int32_t width) {
  if (!numTrans || width <= 0) return;
  auto found = numDic.find(numTrans);
  // A node at the address of one destroyed since is looked up afresh.
  const bool stale = found != numDic.end() && !found->second.empty() && !found->second.front();
  if (found == numDic.end() || stale || static_cast<int32_t>(found->second.size()) < width) {
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    for (int32_t i = 0; i < width; ++i) {
      engine::Node* digit = numTrans->FindChild(std::to_string(i));
      renderers.emplace_back(digit ? digit->GetComponent<engine::SpriteRenderer>() : nullptr);
    }
    found = numDic.insert_or_assign(numTrans, std::move(renderers)).first;
  }
  const core::SpriteAssets* assets = spriteAssets.Get();
  if (!assets) return;
  const std::string digits = DigitText(num, width);
  for (int32_t i = 0; i < width; ++i) {
    if (engine::SpriteRenderer* renderer = found->second[i].Get()) {
      renderer->SetSprite(assets->GetSprite(std::string(1, digits[i])));
    }
  }
}

engine::SpriteRenderer* TakeFillSprite(const BaseItem& item, const std::string& path) {
  engine::Node* node = item.FindModelChild(path);
  engine::SpriteRenderer* sprite = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  InitFillSprite(sprite);
  return sprite;
}

bool HasScriptType(const BaseItem* item, int32_t scriptType) {
  return item && item->itemData() && item->itemData()->scriptType == scriptType;
}

int32_t RandomInclusive(int32_t min, int32_t max) {
  if (max < min) return min;
  return engine::Random::Range(min, max + 1);
}

}  // namespace items::care
