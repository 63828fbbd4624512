#pragma once
// A cabinet with two hinged doors: a container whose two door boxes take their open or
// closed shapes together with its state.
#include <memory>

#include "items/framework/ContainerItem.h"
#include "items/home/DoorBoxes.h"

namespace items {

class DoubleDoorCabinetItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(DoubleDoorCabinetItem, ContainerItem)

 public:
  static inline const char* const CONFIG_ERROR = "双开门柜配置错误！";

  DoorBoxes doors;

  void SetOpenColl() override;
  void SetCloseColl() override;
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
};

}  // namespace items
