#pragma once
// A hair tool: held to a character's head for a moment, it gives the character another of the
// hair styles its kind lists.
#include <cstdint>
#include <memory>
#include <vector>

#include "items/care/GroomingSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class HairToolItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairToolItem, BaseItem)

 public:
  // ---- fields, in order ----
  // The touched head (targetObject, targetItem) and the time held there (stayTime).
  HeadContact head;
  std::vector<int32_t> hairIds;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // A style from the list for a character now wearing `id`.
  int32_t GetRandomId(int32_t id) const;
};

}  // namespace items::care
