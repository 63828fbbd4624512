/*
 * Looks through the hoop's children each frame, releases those that have come to rest and drops
 * them to the height of the net's bottom.
 */
#include "items/play/BasketballHoopItem.h"

#include <vector>

#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void BasketballHoopItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  downPoint = FindModelChild("DownPoint");
  engine::Node* net = FindModelChild("Anim");
  anim = net ? net->GetComponent<core::FrameAnimation>() : nullptr;
}

void BasketballHoopItem::LateUpdate() {
  BaseItem::LateUpdate();
  engine::Node* bottom = downPoint.Get();
  if (!bottom || childItems.empty()) return;
  // A copy is walked, so taking children out during the loop can't upset it.
  const std::vector<engine::Ref<BaseItem>> children = childItems;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    BaseItem* child = it->Get();
    // One still flying in is left alone until it lands.
    if (!child || !child->IsStatic()) continue;
    // This reference tells whether the item outlived its release.
    engine::Ref<BaseItem> ball(child);
    ReleaseAttachItem(child);
    if (!ball) continue;
    const engine::Vector3 p = child->GetPosition();
    child->DropDown({p.x, bottom->GetPosition().y, p.z}, false);
    core::FrameAnimation* net = anim.Get();
    // A second item falling while the net still swings adds no second sound.
    if (net && !net->isPlaying) {
      PlaySound(core::AudioConst::BASKETBALL_HOOP);
      net->Play(false);
    }
  }
}

}  // namespace play
