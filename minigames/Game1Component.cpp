/*
 * Awake fills random slots with copies of a demo germ, and TouchDown starts the vanishing
 * animation of the germ that was hit. Each germ holds a reference to this component and to its
 * slot.
 */
#include "minigames/Game1Component.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "minigames/GermObject.h"
#include "scene/TouchEventData.h"

namespace minigames {

void Game1Component::Awake() {
  btnBack = FindPart("BtnBack");
  engine::Node* self = GetNode();
  std::vector<engine::Node*> boxes;
  for (engine::Node* child : self->GetChildren()) {
    if (child->GetName().starts_with("Box")) boxes.push_back(child);
  }
  engine::Node* demo = FindPart("GermDemo");
  // Without a demo node no germs are laid out, but the back button is already set.
  if (!demo) return;
  const int32_t count = engine::Random::Range(MIN_GERMS, MAX_GERMS);
  // Each germ takes a slot of its own; with fewer slots, as many germs as there is room for.
  for (int32_t i = 0; i < count && !boxes.empty(); ++i) {
    const int32_t index = RandomIndex(boxes.size());
    engine::Node* box = boxes[static_cast<size_t>(index)];
    // A used slot leaves the list, so no two germs share one and the loop ends when the slots run
    // out.
    boxes.erase(boxes.begin() + index);
    engine::Node* germ = demo->Clone(box, false);
    germ->SetLocalPosition({engine::Random::Range(-GERM_X_RANGE, GERM_X_RANGE), GERM_Y, 0.0f});
    auto* obj = germ->AddComponent<GermObject>();
    obj->clr = this;
    obj->box = box;
    // Switched on last, once its place, clr and box are set.
    germ->SetActive(true);
  }
}

void Game1Component::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit) || !hit) return;
  if (auto* germ = hit->GetComponent<GermObject>()) {
    germ->clr = this;
    germ->PlayDestoryAnim();
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  }
}

void Game1Component::PlayCompleteEfc(const engine::Vector3& position) { Blink(position); }

}  // namespace minigames
