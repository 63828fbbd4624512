#pragma once
// A ticket machine that always holds one numbered ticket: when the ticket is taken it prints
// the next, the lowest of 1 to 10 not out now. A ticket thrown away frees its number. The
// numbers out are saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

class QueuingMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(QueuingMachineItem, BaseItem)

 public:
  // Makes a ticket of kind `id` at a world point; the scene's creation unless replaced.
  using CardCreator = std::function<BaseItem*(const std::string& id, float x, float y)>;

  std::vector<int32_t> numList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int32_t> createNumList;
  engine::Ref<engine::Node> cameraTrans;
  CardCreator cardCreator;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  void RemoveCreateItem(BaseItem* item) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void CreateNumberCard();
};

}  // namespace items
