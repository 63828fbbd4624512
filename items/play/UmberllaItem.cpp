/*
 * Swaps between an open and a closed node as the umbrella is taken in hand or let go; both attach
 * hooks run the base first and then work the state out anew in CheckState.
 */
#include "items/play/UmberllaItem.h"

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void UmberllaItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  openTrans = FindModelChild("Open");
  closeTrans = FindModelChild("Close");
}

void UmberllaItem::CheckState() {
  const bool inHand = parentItem && (attachType == AttachType::LeftHandTake || attachType == AttachType::RightHandTake);
  SetState(inHand ? State::Open : State::Close);
}

void UmberllaItem::OnAttachItemComplete(bool updatePosition) {
  BaseItem::OnAttachItemComplete(updatePosition);
  CheckState();
  // Tests the state, not a change of it, so an attach that goes straight from one hand to the
  // other sounds too.
  if (state == State::Open && !updatePosition) PlaySound(core::AudioConst::UMBERLLA);
}

void UmberllaItem::OnReleaseAttachItem(BaseItem* oldParent) {
  BaseItem::OnReleaseAttachItem(oldParent);
  CheckState();
}

void UmberllaItem::SetState(State val) {
  // Until the first change the model shows its own look.
  if (val == state) return;
  state = val;
  core::ZPTransform::SetObjectActive(openTrans.Get(), state == State::Open);
  core::ZPTransform::SetObjectActive(closeTrans.Get(), state == State::Close);
}

}  // namespace play
