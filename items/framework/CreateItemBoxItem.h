#pragma once
// A box that always offers one item to take: one of its kind's created kinds, at random,
// waits at its "CreatePoint"; taking it or losing one brings the next, until the kind's
// number of created items lives.
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class CreateItemBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CreateItemBoxItem, BaseItem)

 public:
  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  void RemoveCreateItem(BaseItem* item) override;
  void ReleaseAttachItem(BaseItem* item) override;

  // Offers a new item when the box is empty and may make one more; with needSort the item's
  // depth tree is re-sorted.
  void CreateItem(bool needSort);

 private:
  // This box or an item it hangs in is being removed: nothing new may appear in it.
  bool IsBeingRemoved() const;
};

}  // namespace items
