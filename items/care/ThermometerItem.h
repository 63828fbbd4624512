#pragma once
// The thermometer: touching a patient (a character's hand, mouth, head, face or body, or a
// pet) it shows a body temperature that wanders while it measures; the last reading is kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ThermometerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ThermometerItem, BaseItem)

 public:
  static constexpr int32_t MIN_TEMPATURE = 36;
  static constexpr int32_t MAX_TEMPATURE = 42;
  // A first reading is never the top one.
  static constexpr int32_t MAX_FIRST_TEMPATURE = 41;
  static constexpr float STEP_TIME = 0.2f;

  // ---- fields ----
  int32_t temprature = 0;
  float timer = 0.0f;
  engine::Ref<engine::Node> numTrans;
  DigitDisplays numRenders;
  std::vector<engine::Ref<BaseItem>> targetItems;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemTriggerExit(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetNumber(int32_t num, engine::Node* node);
  // A fresh first reading.
  void ResetTemperature();

 private:
  void AddPatient(BaseItem* item);
  void RemovePatient(BaseItem* item);
};

}  // namespace items::care
