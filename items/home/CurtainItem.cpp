/*
 * Shows designs taken from the sprites of the layer's children. ChangeNextCurtain puts the next
 * sprite on the layer and starts the drop; LateUpdate lowers the layer, then hands its picture to
 * the model and lifts it away. SetCurtain skips the animation and serves loading.
 */
#include "items/home/CurtainItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace items {

namespace {
void ShowSprite(engine::Node* node, std::shared_ptr<engine::Sprite> sprite) {
  engine::SpriteRenderer* renderer = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer) renderer->SetSprite(std::move(sprite));
}
}  // namespace

void CurtainItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  curtain = FindModelChild("Curtain");
  curtainAmount = curtain ? curtain->GetChildCount() : 0;
  core::ZPTransform::SetLocalZ(curtain.Get(), -0.00001f);
  SetCurtain(archiveData ? archiveData->state : 0);
}

std::shared_ptr<engine::Sprite> CurtainItem::DesignSprite(int32_t index) const {
  engine::Node* design = curtain ? curtain->GetChild(index) : nullptr;
  engine::SpriteRenderer* renderer = design ? design->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->GetSprite() : nullptr;
}

void CurtainItem::SetCurtain(int32_t index) {
  // The index starts at 0, so loading design 0 returns here and leaves the authored picture alone.
  if (index == curIndex) return;
  // A saved index below 0 is as unknown as one past the last design.
  curIndex = index >= 0 && index < curtainAmount ? index : 0;
  ShowSprite(model.Get(), DesignSprite(curIndex));
}

void CurtainItem::ChangeNextCurtain() {
  if (anim != Anim::Static || curtainAmount <= 0) return;
  // The index changes when the drop starts, so saving in mid-drop stores the new design. With
  // three designs, 2 is followed by 0.
  curIndex = curIndex + 1 < curtainAmount ? curIndex + 1 : 0;
  ShowSprite(curtain.Get(), DesignSprite(curIndex));
  anim = Anim::Down;
  animTimer = 0.0f;
}

void CurtainItem::LateUpdate() {
  if (anim != Anim::Down) return;
  animTimer += engine::Time::GetDeltaTime() * DROP_RATE;
  // One second into the drop the timer is 0.25 and the layer is at 6.525.
  core::ZPTransform::SetLocalY(curtain.Get(), engine::Mathf::Lerp(UP_POSITION, DOWN_POSITION, animTimer));
  if (animTimer < 1.0f) return;
  anim = Anim::Static;
  engine::SpriteRenderer* layer = curtain ? curtain->GetComponent<engine::SpriteRenderer>() : nullptr;
  // The model must take over the picture before the layer goes back up, or the old design would
  // show again.
  if (layer) ShowSprite(model.Get(), layer->GetSprite());
  core::ZPTransform::SetLocalY(curtain.Get(), UP_POSITION);
}

void CurtainItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Design 0 adds no entry of its own here.
  if (curIndex != 0) obj[core::AttributeName::STATE] = curIndex;
}

}  // namespace items
