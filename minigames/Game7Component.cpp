/*
 * Scatters needles over randomly chosen wounds and passes the finger's movement to the one being
 * held. Awake clones the demo needle into the wounds and gives every clone a NeedleObject that
 * points back here. The touch handlers pick, push and release through touchNeedle, while
 * NeedleObject does the moving and animating and calls Complete when its needle is gone.
 */
#include "minigames/Game7Component.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Random.h"
#include "minigames/NeedleObject.h"
#include "scene/TouchEventData.h"

namespace minigames {

namespace {
// Serves both to find the demo needle and to name its clones, which is how TouchDown recognises a
// needle.
const std::string NEEDLE = "Needle";
}  // namespace

void Game7Component::Awake() {
  btnBack = FindPart("BtnBack");
  needleDemo = FindPart(NEEDLE);
  engine::Node* self = GetNode();
  // The wounds there are; a missing "Wound<n>" is left out, so that the needles go only
  // where there is room for them.
  std::vector<engine::Node*> wounds;
  // With 15 children the loop tries "Wound1" to "Wound12".
  for (int32_t n = 1; n <= self->GetChildCount() - OTHER_CHILDREN; ++n) {
    if (engine::Node* wound = self->FindChild("Wound" + std::to_string(n))) wounds.push_back(wound);
  }
  engine::Node* demo = needleDemo.Get();
  if (!demo) return;
  const int32_t count = engine::Random::Range(MIN_NEEDLES, MAX_NEEDLES);
  for (int32_t i = 0; i < count && !wounds.empty(); ++i) {
    const int32_t index = RandomIndex(wounds.size());
    engine::Node* wound = wounds[static_cast<size_t>(index)];
    // A wound taken from the list cannot be drawn again, so no wound gets two needles; if the list
    // runs out first, fewer needles are placed.
    wounds.erase(wounds.begin() + index);
    wound->SetActive(true);
    engine::Node* needle = demo->Clone(wound, false);
    needle->SetName(NEEDLE);
    needle->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Must be set before NeedleObject::Awake runs, because that takes the current local height as
    // the needle's rest height.
    needle->SetLocalPosition({0.0f, NEEDLE_Y, -core::ZAxisConst::ITEM_INSIDE_GAP});
    needle->SetActive(true);
    needle->AddComponent<NeedleObject>()->component = this;
  }
}

void Game7Component::ResetTouchNeedle() {
  // Clearing the touch flag lets NeedleObject::Update spring an unfinished needle back.
  if (NeedleObject* needle = touchNeedle.Get()) needle->IsTouch(false);
  touchNeedle = nullptr;
}

void Game7Component::TouchDown(scene::TouchEventData& touchEventData) {
  ResetTouchNeedle();
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit)) return;
  if (hit && hit->GetName() == NEEDLE) {
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
    touchNeedle = hit->GetComponent<NeedleObject>();
    if (NeedleObject* needle = touchNeedle.Get()) needle->IsTouch(true);
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game7Component::TouchMove(scene::TouchEventData& touchEventData) {
  if (NeedleObject* needle = touchNeedle.Get()) {
    difX = touchEventData.curPos.x - lastTouchPoint.x;
    difY = touchEventData.curPos.y - lastTouchPoint.y;
    // A needle that reached its end during this gesture has cleared its own touch flag and ignores
    // further steps.
    needle->AddProgress(difX, difY);
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game7Component::TouchUp(scene::TouchEventData& /*touchEventData*/) { ResetTouchNeedle(); }

void Game7Component::Complete(const engine::Vector3& position) { Blink(position); }

}  // namespace minigames
