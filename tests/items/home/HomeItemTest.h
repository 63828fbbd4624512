#pragma once
// The fixture of the home items' tests: the generic items' fixture (models finished before
// the class's Init, pooled effects, reloads) with saved records made up by a case.
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemArchiveData.h"
#include "tests/items/framework/DressedItemTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace hometest {

using itemtest::MakeKind;
using itemtest::ModelSpec;
using itemtest::AddBox;
using playtest::Decorate;

class HomeItemTest : public playtest::PlayItemTest {
 protected:
  // A record of `kind` at (x, y) as the archive gives it back, edited by `edit`.
  std::shared_ptr<scene::ItemArchiveData> Saved(const std::shared_ptr<scene::ItemData>& kind, float x, float y,
                                                const std::function<void(scene::ItemArchiveData&)>& edit) {
    auto record = items::BaseItem::CreateBasicData(kind, 0, x, y, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    if (edit) edit(*record);
    return record;
  }
};

}  // namespace hometest
