/*
 * Handles taps on two prize items. The capsule exchanges itself for another item, which drops from
 * the capsule's place. The gem box rolls a number per tap and either shows sparks or creates a
 * gem, with clickNum holding the gem back until enough duds have passed.
 */
#include "items/play/GashaponItem.h"

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {
constexpr float EFFECT_Z = -0.0004f;
}

// ---- GashaponItem ----

void GashaponItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  core::ZPTransform::SetLocalZ(FindModelChild("Icon"), ICON_Z);
}

void GashaponItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* data = itemData();
  if (data->createIds.empty()) {
    core::Trace::LogError("物件" + data->id + "未配置创建物件对象");
    return;
  }
  // Read before ChangeItem, as this capsule is replaced by that call.
  const engine::Vector3 at = GetPosition();
  items::BaseItem* content = scene::Scene::Instance().ChangeItem(this, data->createIds.front());
  if (!content) return;
  content->DropDown(at, true);
  const engine::Vector3 p = content->GetPosition() + engine::Vector3(0.0f, 0.0f, EFFECT_Z);
  items::ShowNewItemBurst(p);
}

// ---- GemBoxItem ----

void GemBoxItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* data = itemData();
  // A box at its limit stops here, so its taps neither roll nor count as duds.
  if (data->createIds.empty() || static_cast<int32_t>(archiveData->createIndexs.size()) >= data->createAmount) {
    PlaySound(core::AudioConst::ATM_ERROR);
    return;
  }
  const int32_t r = engine::Random::Range(0, 100);
  // After a load or a gem the first two taps are duds whatever the roll; from the third on, a roll
  // below 20 wins and 20 or more is another dud.
  if (r >= GEM_CHANCE || clickNum < MIN_DUDS) {
    clickNum += 1;
    const engine::Vector3 from = model ? model->GetPosition() : GetPosition();
    ShowEffect(data->effect, from + engine::Vector3(0.0f, SPARK_Y, EFFECT_Z), SPARK_TIME);
    PlaySound(core::AudioConst::GEM_BOX_1);
    return;
  }
  // Cleared before the gem is made, so a failed creation also costs two new duds.
  clickNum = 0;
  engine::Node* point = FindModelChild("CreatePoint");
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  items::BaseItem* gem = scene::Scene::Instance().CreateItem(RandomId(data->createIds), at.x, at.y, 0);
  if (!gem) {
    PlaySound(core::AudioConst::EXPLODE);
    return;
  }
  AddCreateItem(gem);
  gem->DropDown(at, true);
  const engine::Vector3 p = gem->GetPosition();
  items::ShowNewItemBurst(p + engine::Vector3(0.0f, 0.2f, EFFECT_Z), p + engine::Vector3(0.0f, 0.0f, EFFECT_Z));
}

}  // namespace play
