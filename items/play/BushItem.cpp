/*
 * Slides a front mask between x 0, closed, and the x of EndPoint, open, and switches the
 * children's colliders to match. SetState jumps there at once for a loaded state, while
 * QuicklyTouch sets up a slide that LateUpdate carries out.
 */
#include "items/play/BushItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void BushItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  endPoint = FindModelChild("EndPoint");
}

float BushItem::EndPointX() const { return endPoint ? endPoint->GetLocalPosition().x : 0.0f; }

void BushItem::ResetState() {
  BaseItem::ResetState();
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::Close) ? State::Close : State::Open);
}

void BushItem::SetState(State val) {
  if (val == state) return;
  state = val;
  const bool open = state == State::Open;
  SetChildsColliderEnabled(open);
  SetMaskLocalX(open ? EndPointX() : 0.0f);
}

void BushItem::SetMaskLocalX(float val) {
  core::ZPTransform::SetLocalX(frontMask.Get(), val);
  // The collider follows the leaves, so the bush is touched where they are seen.
  if (engine::BoxCollider2D* box = coll.Get()) box->SetOffset({val, box->GetOffset().y});
}

void BushItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  if (state == State::Open) {
    // The state changes here directly, since SetState would move the leaves at once; a save during
    // the slide already holds the new state.
    state = State::Close;
    SetChildsColliderEnabled(false);
    startX = EndPointX();
    endX = 0.0f;
  } else {
    state = State::Open;
    SetChildsColliderEnabled(true);
    startX = 0.0f;
    endX = EndPointX();
  }
  PlaySound(core::AudioConst::BUSH_1);
}

void BushItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += engine::Time::GetDeltaTime();
  // The timer is also the Lerp factor: opening towards x 2, it gives 0.5 after 0.25 s, and the cap
  // at 1 ends the slide exactly on endX.
  if (animTimer >= 1.0f) {
    animTimer = 1.0f;
    isPlayAnim = false;
  }
  SetMaskLocalX(engine::Mathf::Lerp(startX, endX, animTimer));
}

void BushItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
