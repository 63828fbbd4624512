#pragma once
// What the medical and beauty machines share: a partner found in the scene and kept while it
// lives, digit displays drawn from the model's digit pictures, and whole-number draws that
// include both ends.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/care/PetSteps.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"

namespace items::care {

// The kept partner while it lives; otherwise the scene's first item of the script type when
// it is a T, kept for the next call.
template <class T>
T* KeepPartner(engine::Ref<T>& kept, int32_t scriptType) {
  if (T* alive = kept.Get()) return alive;
  kept = FindPartner<T>(scriptType);
  return kept.Get();
}

// The kept partner while it lives; otherwise the scene's first item of the kind `id` when it is
// a T, kept for the next call.
template <class T>
T* KeepPartnerById(engine::Ref<T>& kept, const std::string& id) {
  if (T* alive = kept.Get()) return alive;
  kept = dynamic_cast<T*>(scene::Scene::Instance().GetItemById(id));
  return kept.Get();
}

// The digits a display of `width` places shows: zero-padded on the left, a longer number cut
// to its first `width` digits, a negative one read as 0 ("07" for 7, "12" for 123).
std::string DigitText(int32_t num, int32_t width);

// The digit displays of one item. A display is a node whose children "0", "1", ... (from the
// left) carry sprite renderers; the digit pictures "0" to "9" come from the SpriteAssets list
// on the item's model. A display's renderers are looked up on first use and kept.
class DigitDisplays {
 public:
  // Takes the digit pictures from the item's model; without them the displays stay as built.
  void Init(const BaseItem& item);
  // Shows `num` on `numTrans` in `width` digits; nothing without a node.
  void SetNumber(int32_t num, engine::Node* numTrans, int32_t width = 2);

 private:
  engine::Ref<core::SpriteAssets> spriteAssets;
  // A display's digit renderers, left to right.
  std::unordered_map<const engine::Node*, std::vector<engine::Ref<engine::SpriteRenderer>>> numDic;
};

// The renderer of the model child at `path` given the fill look; null (the model's warning
// logged) when the child or its renderer is missing.
engine::SpriteRenderer* TakeFillSprite(const BaseItem& item, const std::string& path);

// True when the item's kind has the script type; false for null or an item without a kind.
bool HasScriptType(const BaseItem* item, int32_t scriptType);

// A whole number from min to max, both included (engine::Random::Range leaves out its upper
// end).
int32_t RandomInclusive(int32_t min, int32_t max);

}  // namespace items::care
