#pragma once
// Whether an item carries other items: a child list may keep entries of items since destroyed.
#include <algorithm>

#include "items/framework/BaseItem.h"

namespace items {

inline bool CarriesItems(const BaseItem& item) {
  return std::any_of(item.childItems.begin(), item.childItems.end(),
                     [](const engine::Ref<BaseItem>& child) { return child.Get() != nullptr; });
}

}  // namespace items
