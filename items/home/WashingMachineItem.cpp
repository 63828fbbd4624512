/*
 * Two container variants derive washing from the door state and the contents. In both,
 * CheckIsWashing starts or stops the effects to match, and LateUpdate watches for the frame in
 * which the door animation comes to rest. The first calls CheckIsWashing from there and from
 * ResetState; the second calls it whenever its state is set or an item is attached.
 */
#include "items/home/WashingMachineItem.h"

#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "items/framework/DepthSystem.h"
#include "items/home/CarriedItems.h"
#include "items/play/PlayItemSupport.h"

namespace items {

namespace {
constexpr const char* WASHING_SOUND = "sound_washing_machine";
constexpr const char* SPARKLE_SOUND = "sound_blink";
constexpr const char* SPARKLE_EFFECT = "efc_blink_1";
constexpr float SPARKLE_TIME = 3.0f;

bool IsWashing(const ContainerItem& machine) {
  return machine.state == ContainerItem::State::Close && CarriesItems(machine);
}
}  // namespace

// ---- the machine with the washing effect ----

void WashingMachineItem::ResetState() {
  ContainerItem::ResetState();
  CheckIsWashing();
}

void WashingMachineItem::CheckIsWashing() {
  if (!IsWashing(*this)) {
    StopDragEffect();
    RemoveAudioPlayer();
    return;
  }
  PlayDragEffect(0.0f, 0);
  PlayAudio(WASHING_SOUND, true);
}

void WashingMachineItem::LateUpdate() {
  // With the door at rest nothing runs here, the container's own step included.
  if (anim == Anim::Static) return;
  ContainerItem::LateUpdate();
  // Execution gets past this line only on the frame in which the container's step has just ended
  // the door's movement, so the sparkle plays once for each opening.
  if (anim != Anim::Static || !CarriesItems(*this)) return;
  if (state == State::Close) {
    CheckIsWashing();
    return;
  }
  play::PlaySound(SPARKLE_SOUND);
  engine::Node* at = model ? model->FindChild("DragEfc") : nullptr;
  if (!at) at = model.Get();
  if (at) play::ShowEffect(SPARKLE_EFFECT, at->GetPosition() + engine::Vector3(0.0f, 0.2f, -0.0004f), SPARKLE_TIME);
  StopDragEffect();
  RemoveAudioPlayer();
}

// ---- the shaking machine ----

void WashingMachineBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ContainerItem::Init(std::move(data));
  engine::Node* door = FindModelChild("BackMask");
  frameAnim = door ? door->GetComponent<core::FrameAnimation>() : nullptr;
}

void WashingMachineBItem::SetState(State val) {
  // The container takes the new state first, because CheckIsWashing decides from `state`.
  ContainerItem::SetState(val);
  SetChildsVisible(val == State::Open);
  CheckIsWashing();
}

void WashingMachineBItem::CheckIsWashing() {
  if (!IsWashing(*this)) {
    isShake = false;
    RemoveAudioPlayer();
    // Straightens the model, which may have been left at a shaken angle.
    core::ZPTransform::SetLocalRotationZ(model.Get(), 0.0f);
    return;
  }
  // A second item dropped in does not start the loop again.
  if (isShake && audioPlayer) return;
  isShake = true;
  PlayAudio(WASHING_SOUND, true);
}

bool WashingMachineBItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType,
                                     bool updatePosition) {
  const bool attached = ContainerItem::AttachItem(item, depthType, attachType, updatePosition);
  // SetState hides what is inside when it runs; an item that arrives later has to be hidden here.
  if (attached && state == State::Close) item->SetVisible(false);
  CheckIsWashing();
  return attached;
}

void WashingMachineBItem::LateUpdate() {
  if (anim != Anim::Static) {
    ContainerItem::LateUpdate();
    if (anim != Anim::Static || state != State::Open || !CarriesItems(*this)) return;
    if (engine::Node* efc = model ? model->FindChild("Efc") : nullptr) {
      play::PlaySound(SPARKLE_SOUND);
      const float front = depthSystem ? depthSystem->frontThickness : 0.0f;
      // The offset is the front thickness plus 0.001 towards smaller z: a thickness of 0.02 gives
      // -0.021.
      const engine::Vector3 at = efc->GetPosition() + engine::Vector3(0.0f, 0.0f, -(front + 0.001f));
      play::ShowEffect(SPARKLE_EFFECT, at, SPARKLE_TIME);
      if (itemData() && !itemData()->effect.empty()) play::ShowEffect(itemData()->effect, at, SPARKLE_TIME);
    }
    RemoveAudioPlayer();
    return;
  }
  // The angle is set afresh each frame, not added up, so the model does not drift. While the door
  // moves the branch above returns, so the shake waits.
  if (isShake) core::ZPTransform::SetLocalRotationZ(model.Get(), static_cast<float>(engine::Random::Range(-1, 1)));
}

}  // namespace items
