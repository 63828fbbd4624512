/*
 * Init records the model's rest position and its wheel nodes; LateUpdate uses both during a drag
 * to shake the model and turn the wheels.
 */
#include "items/play/WeedingMachineItem.h"

#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace play {

void WeedingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (!model) return;
  originalPos = model->GetLocalPosition();
  for (engine::Node* child : model->GetChildren()) {
    if (child && child->GetName() == "Tyre") tyres.emplace_back(child);
  }
}

void WeedingMachineItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isDrag || !model) return;
  // The offset is taken from the rest position, not from the current one, so the shakes never add
  // up to a drift.
  core::ZPTransform::SetLocalXY(model.Get(), originalPos.x + engine::Random::Range(-SHAKE, SHAKE),
                                originalPos.y + engine::Random::Range(-SHAKE, SHAKE));
  // A frame of 0.02 s turns the wheels by -3.6 degrees.
  curTyreAngle += TYRE_SPEED * engine::Time::GetDeltaTime();
  for (const engine::Ref<engine::Node>& tyre : tyres) core::ZPTransform::SetLocalRotationZ(tyre.Get(), curTyreAngle);
}

}  // namespace play
