/*
 * Opens one of two doors by frame animation and fits the fridge's box and its shelf to the result.
 * Taps play the animation, while a restored state jumps to its last frame through SetState. The
 * active animation node remembers which door was opened, and CloseDoor relies on that. UpdateState
 * applies the shape belonging to the current state.
 */
#include "items/home/RefrigeratorItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "items/framework/CheckArea.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {

// The fridge's box and the shelf's offset by state, in the model's units.
struct Shape {
  engine::Vector2 offset;
  engine::Vector2 size;
  // Left empty for the closed shape, where UpdateState returns before reading it.
  engine::Vector2 platformOffset;
};
constexpr float SHAPE_Y = -0.2f;
constexpr float SHAPE_HEIGHT = 1.49f;
const Shape CLOSE_SHAPE{{0.0f, SHAPE_Y}, {5.34f, SHAPE_HEIGHT}, {}};
// The box shrinks to the closed half and the shelf takes the other. The closed box spans x from
// -2.67 to 2.67; with the left door open the box covers -0.245 to 2.665 and the shelf, equally
// wide, -2.575 to 0.335.
const Shape LEFT_OPEN_SHAPE{{1.21f, SHAPE_Y}, {2.91f, SHAPE_HEIGHT}, {-1.12f, SHAPE_Y}};
const Shape RIGHT_OPEN_SHAPE{{-1.12f, SHAPE_Y}, {2.94f, SHAPE_HEIGHT}, {1.21f, SHAPE_Y}};

// A missing animation counts as not playing, so it does not block taps.
bool IsPlaying(const engine::Ref<core::FrameAnimation>& anim) {
  const core::FrameAnimation* frames = anim.Get();
  return frames && frames->isPlaying;
}

engine::Node* NodeOf(const engine::Ref<core::FrameAnimation>& anim) {
  core::FrameAnimation* frames = anim.Get();
  return frames ? frames->GetNode() : nullptr;
}

}  // namespace

void RefrigeratorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  animTrans = FindModelChild("Front/Anim");
  core::ZPTransform::SetLocalZ(animTrans.Get(), -0.00001f);
  leftDoor = TakeCheckAreaChild(*this, "LeftDoor");
  rightDoor = TakeCheckAreaChild(*this, "RightDoor");
  if (engine::Node* node = FindModelChild("Front/Anim/LeftAnim")) leftAnim = node->GetComponent<core::FrameAnimation>();
  if (engine::Node* node = FindModelChild("Front/Anim/RightAnim")) rightAnim = node->GetComponent<core::FrameAnimation>();
  const auto saved = static_cast<State>(archiveData->state);
  // The cast lets any number through, so just the two open states are accepted; other values are
  // ignored.
  if (saved == State::LeftOpen || saved == State::RightOpen) SetState(saved);
}

// Poses the fridge without sound or movement, for restoring. Setting Close updates the colliders
// but leaves the door animations as they are.
void RefrigeratorItem::SetState(State val) {
  if (val == state) return;
  state = val;
  UpdateState();
  if (state == State::Close) return;
  const bool left = state == State::LeftOpen;
  core::ZPTransform::SetObjectActive(NodeOf(leftAnim), left);
  core::ZPTransform::SetObjectActive(NodeOf(rightAnim), !left);
  if (core::FrameAnimation* door = (left ? leftAnim : rightAnim).Get()) door->GotoLastFrame();
}

void RefrigeratorItem::UpdateState() {
  engine::BoxCollider2D* box = coll.Get();
  if (!box) return;
  const Shape& shape = state == State::LeftOpen    ? LEFT_OPEN_SHAPE
                       : state == State::RightOpen ? RIGHT_OPEN_SHAPE
                                                   : CLOSE_SHAPE;
  box->SetOffset(shape.offset);
  box->SetSize(shape.size);
  // The first platform alone is treated as the shelf.
  engine::Node* platform = platforms.empty() ? nullptr : platforms.front().Get();
  engine::BoxCollider2D* shelf = platform ? platform->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!shelf) return;
  // Behind closed doors the shelf cannot be hit; its old offset and size may stay, since opening
  // sets both again.
  shelf->SetEnabled(state != State::Close);
  if (state == State::Close) return;
  shelf->SetOffset(shape.platformOffset);
  shelf->SetSize(shape.size);
}

void RefrigeratorItem::CloseDoor() {
  state = State::Close;
  engine::Node* leftNode = NodeOf(leftAnim);
  // state is already Close, so the active node tells which door to run backwards. This depends on
  // opening having activated exactly one of the two. The colliders are left to the caller.
  core::FrameAnimation* shown = leftNode && leftNode->IsActiveSelf() ? leftAnim.Get() : rightAnim.Get();
  if (shown) shown->PlayReversed();
}

void RefrigeratorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Ignoring taps until the animation ends keeps a door from being reversed halfway.
  if (IsPlaying(leftAnim) || IsPlaying(rightAnim)) return;
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  if (!hit) return;
  const bool onDoor = hit == leftDoor.Get() || hit == rightDoor.Get();
  // A closed fridge opens the tapped door; once one is open, a tap on either door area closes it,
  // so taps do not open both.
  if (onDoor && state == State::Close) {
    const bool left = hit == leftDoor.Get();
    state = left ? State::LeftOpen : State::RightOpen;
    core::ZPTransform::SetObjectActive(NodeOf(rightAnim), !left);
    core::ZPTransform::SetObjectActive(NodeOf(leftAnim), left);
    if (core::FrameAnimation* door = (left ? leftAnim : rightAnim).Get()) door->Play(false);
    play::PlaySound("sound_refrigerator_open");
  } else if (onDoor) {
    play::PlaySound("sound_refrigerator_close");
    CloseDoor();
  }
  // The colliders change as the animation starts, not when it ends.
  UpdateState();
}

void RefrigeratorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // A closed fridge adds no state, and Init restores nothing but the open ones.
  if (state != State::Close) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
