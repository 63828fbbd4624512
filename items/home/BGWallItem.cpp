/*
 * Steps a wall through its wallpapers. A press on either arrow asks SetBG for the neighbouring
 * index, and SetBG wraps it, stores it in curBGIndex and shows the sprite named after it. Init
 * looks up the nodes and the sprite set first, and the touch handlers work on those.
 */
#include "items/home/BGWallItem.h"

#include <string>

#include "engine/SpriteRenderer.h"
#include "items/framework/CheckArea.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace items {

void BGWallItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btnLeft = TakeCheckAreaChild(*this, "BtnLeft");
  btnRight = TakeCheckAreaChild(*this, "BtnRight");
  bg = FindModelChild("BG");
  spriteAssets = bg ? bg->GetComponent<core::SpriteAssets>() : nullptr;
}

void BGWallItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  const engine::Vector2 at = touchEventData.curPos;
  if (CheckAreaHits(at, btnLeft.Get())) {
    SetBtnState(btnLeft.Get(), true);
    SetBG(curBGIndex - 1);
  } else if (CheckAreaHits(at, btnRight.Get())) {
    SetBtnState(btnRight.Get(), true);
    SetBG(curBGIndex + 1);
  } else {
    return;
  }
  play::PlaySound("sound_btn_1");
}

void BGWallItem::SetBG(int32_t val) {
  if (val == curBGIndex) return;
  // Without a sprite set the count is 0, and curBGIndex stays as it was.
  const int32_t count = spriteAssets ? spriteAssets->GetSpriteCount() : 0;
  if (count <= 0) return;
  // With 4 pictures, left from 0 asks for -1 and gets 3; right from 3 asks for 4 and gets 0.
  if (val < 0) val = count - 1;
  if (val >= count) val = 0;
  curBGIndex = val;
  play::ShowNamedSprite(bg ? bg->GetComponent<engine::SpriteRenderer>() : nullptr, spriteAssets.Get(),
                        std::to_string(val));
}

void BGWallItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // Both are released, since this does not track which one was pressed.
  SetBtnState(btnLeft.Get(), false);
  SetBtnState(btnRight.Get(), false);
}

}  // namespace items
