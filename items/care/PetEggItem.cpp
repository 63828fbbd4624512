/*
 * Replaces an egg with a random pet from its kind's changeIds and reads from the kind how long
 * hatching takes. CreatePet notes the egg's place first, swaps the item, then puts the pet into
 * the same holder or drops it at the same spot.
 */
#include "items/care/PetEggItem.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Random.h"
#include "items/care/PetSteps.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"

namespace items::care {

namespace {

const engine::Vector3 EXPLODE_OFFSET{0.0f, 0.6f, -1.0f};
const engine::Vector3 BLINK_OFFSET{0.0f, 0.4f, -1.0f};

}  // namespace

void PetEggItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

float PetEggItem::IncubationTime(const BaseItem& egg) {
  const scene::ItemData* kind = egg.itemData();
  const std::string text = kind ? kind->scriptParams : std::string();
  const char* begin = text.c_str();
  char* end = nullptr;
  const float seconds = std::strtof(begin, &end);
  // Only blanks may follow the number: "12 " gives 12, while "12s" or an empty text gives the
  // default.
  const bool whole = end != begin && std::string(end).find_first_not_of(" \t") == std::string::npos;
  // A count that cannot run down (negative, endless) is as unreadable as text.
  if (!whole || !std::isfinite(seconds) || seconds <= 0.0f) return DEFAULT_INCUBATION_TIME;
  return seconds;
}

void PetEggItem::CreatePet() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->changeIds.empty()) return;
  // Holder, depth, attach type and position are copied now because the egg must not be read after
  // the change.
  const engine::Ref<BaseItem> parent = parentItem;
  const DepthType depthType = depthSystem ? depthSystem->depthType : DepthType::Front;
  const AttachType oldAttachType = attachType;
  const engine::Vector3 at = GetPosition();
  // Relies on the upper bound being left out: three ids give index 0, 1 or 2.
  const std::string& id =
      kind->changeIds[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kind->changeIds.size())))];
  // The egg is replaced: from here on only the new item is used.
  engine::Ref<BaseItem> made(scene::Scene::Instance().ChangeItem(this, id));
  if (!made) return;
  if (BaseItem* holder = parent.Get()) {
    holder->AttachItem(made.Get(), depthType, oldAttachType, true);
  } else {
    made->DropDown(at, true);
  }
  // Checked again, since the pet may not have outlived being attached or dropped.
  if (!made) return;
  if (made->depthSystem) made->depthSystem->SortBaseNode();
  ShowNewItemBurst(at + EXPLODE_OFFSET, at + BLINK_OFFSET);
}

}  // namespace items::care
