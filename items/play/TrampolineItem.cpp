/*
 * A successful attach makes the item the target, replacing an earlier one. LateUpdate then starts
 * a new bounce, with animation and sound, whenever the target reports that it is static, so a
 * bounce under way is not restarted. A separate timer counts the stay and calls SlimPet.
 */
#include "items/play/TrampolineItem.h"

#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void TrampolineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  engine::Node* node = FindModelChild("Anim");
  anim = node ? node->GetComponent<core::FrameAnimation>() : nullptr;
}

bool TrampolineItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached) {
    targetItem = item;
    // A newly attached item waits the full interval, whatever time the previous one had gathered.
    stayTimer = 0.0f;
  }
  return attached;
}

void TrampolineItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // Any item taken off stops the bouncing, even with another one still on it.
  targetItem = nullptr;
}

void TrampolineItem::LateUpdate() {
  BaseItem::LateUpdate();
  BaseItem* target = targetItem.Get();
  if (!target) return;
  if (target->IsStatic()) {
    target->StartBounce();
    if (core::FrameAnimation* a = anim.Get()) a->Play(false);
    PlaySound(core::AudioConst::TRAMPOLINE_1);
  }
  stayTimer += engine::Time::GetDeltaTime();
  if (stayTimer < THIN_TIME) return;
  SlimPet(target);
  // Time beyond the interval is dropped: reaching 2.01 seconds restarts the count at 0, not at
  // 0.01.
  stayTimer = 0.0f;
}

}  // namespace play
