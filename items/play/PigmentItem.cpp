/*
 * A tap raises the brushes of all pots of the tapped kind, lowers the others and gives the colour
 * to the paint board named by the kind's parameters. The tap only sets states; LateUpdate then
 * moves each brush a little per frame until it arrives. The state is the settled choice and is
 * saved, while animState describes just the movement still to be done.
 */
#include "items/play/PigmentItem.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/play/PaintBoardItem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

void PigmentItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // Saved values other than 1 read as Default.
  state = data->state == static_cast<int32_t>(State::Up) ? State::Up : State::Default;
  if (const scene::ItemData* kind = itemData()) paintColor = kind->color;
  brush = FindModelChild("Brush");
  if (engine::Node* node = brush.Get()) {
    originalY = node->GetLocalPosition().y;
    // The raised height is relative to where the model puts the brush: one resting at 0.1 rises to
    // 0.4.
    upY = originalY + UP_DISTANCE;
  }
  // A pot saved as raised starts at the top without an animation, since animState stays Static.
  if (state == State::Up) {
    core::ZPTransform::SetLocalY(brush.Get(), upY);
    curY = upY;
  } else {
    curY = originalY;
  }
}

void PigmentItem::LateUpdate() {
  if (animState == AnimState::Static) return;
  const float step = MOVE_SPEED * engine::Time::GetDeltaTime();
  if (animState == AnimState::Up) {
    // The clamp stops the brush exactly at its end on a long frame. With 0.1 s frames a rise of
    // 0.3 goes 0.16, then 0.3 instead of 0.32.
    curY = std::min(curY + step, upY);
    if (curY >= upY) animState = AnimState::Static;
  } else {
    curY = std::max(curY - step, originalY);
    if (curY <= originalY) animState = AnimState::Static;
  }
  core::ZPTransform::SetLocalY(brush.Get(), curY);
}

void PigmentItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::SELECT_PAINT);
  const scene::ItemData* kind = itemData();
  if (!kind) return;
  engine::Color32 chosen = paintColor;
  for (const engine::Ref<items::BaseItem>& ref : scene::Scene::Instance().GetItemsByScriptType(core::ItemScriptTypeConst::PIGMENT)) {
    auto* pot = dynamic_cast<PigmentItem*>(ref.Get());
    if (!pot || !pot->itemData()) continue;
    // Pots are matched by kind id, so several copies of one pot move together, and the last copy
    // visited supplies the colour.
    if (pot->itemData()->id == kind->id) {
      // A pot already up is left alone. One still sinking turns round from its present curY,
      // without a jump.
      if (pot->state != State::Up) {
        pot->animState = AnimState::Up;
        pot->state = State::Up;
      }
      chosen = pot->paintColor;
    } else if (pot->state != State::Default) {
      pot->animState = AnimState::Down;
      pot->state = State::Default;
    }
  }
  items::BaseItem* target = scene::Scene::Instance().GetItemById(kind->scriptParams);
  // The brushes have already been switched by now, so a missing or different target only means
  // that no board receives the colour.
  if (!target || !target->itemData() || target->itemData()->scriptType != core::ItemScriptTypeConst::PAINT_BOARD) return;
  if (auto* board = dynamic_cast<PaintBoardItem*>(target)) board->paintColor = chosen;
}

void PigmentItem::SetState(State val) {
  if (val == state) return;
  // The direction is read from the old state, so this must come before the assignment: leaving
  // Default means up, leaving Up means down.
  animState = state != State::Default ? AnimState::Down : AnimState::Up;
  state = val;
}

void PigmentItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  if (state != State::Default) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
  obj[core::AttributeName::COLOR_R] = static_cast<int32_t>(paintColor.r);
  obj[core::AttributeName::COLOR_G] = static_cast<int32_t>(paintColor.g);
  obj[core::AttributeName::COLOR_B] = static_cast<int32_t>(paintColor.b);
}

}  // namespace play
