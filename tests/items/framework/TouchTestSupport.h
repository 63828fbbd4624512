#pragma once
// Items that can be picked up, dragged and dropped through the real engine: each draggable
// item rides a kinematic body (as the scene gives draggable kinds), the scene layer has a
// depth root, and a finger is a real touch record moved in world units on the test clock.
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/BaseEvent.h"
#include "core/Trackable.h"
#include "core/DepthManager.h"
#include "core/consts/LayerConst.h"
#include "engine/Audio.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"
#include "tests/items/framework/ItemTestSupport.h"

namespace itemtest {

// Notes the indexes "game.remove_item" asks the scene to remove.
struct RemoveListener : core::Trackable {
  void OnRemove(const core::BaseEvent& evt) { removed.push_back(evt.Parameters().AsUInt()); }
  std::vector<uint32_t> removed;
};

class TouchTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    items::BaseItem::globalDragIndex = 0;
    MakeMainCamera();
    core::AudioManager::Instance();
    sceneRoot = std::make_unique<items::DepthSystem>(layer);
    core::DepthManager::Instance().Init(sceneRoot.get(), nullptr, nullptr);
    // Start the clock well away from 0, so the first release is not a double tap.
    Frames(30);
    engine::Audio::ClearPlayedSounds();
  }
  void TearDown() override {
    scene::Scene::Instance().items.clear();
    sceneRoot.reset();
    ItemTest::TearDown();
  }

  // An item of class T on a root the case built (with its "Model"), set up with `data` (a new
  // record of `kind` when null) at (x, y) on the scene layer, known to the scene.
  template <class T>
  T* PlaceRoot(engine::Node* root, std::shared_ptr<scene::ItemData> kind, float x, float y,
               std::shared_ptr<scene::ItemArchiveData> data = nullptr) {
    T* item = root->template AddComponent<T>();
    if (!data) data = items::BaseItem::CreateBasicData(kind, 0, x, y, false);
    data->index = nextIndex++;
    data->mapId = 1;
    item->Init(data);
    if (kind->canDrag) root->template AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    item->SetPosition(x, y, 0.0f);
    core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
    scene::Scene::Instance().items.emplace_back(item);
    return item;
  }

  // An item of `kind` at (x, y) on the scene layer, known to the scene.
  template <class T = items::BaseItem>
  T* Place(std::shared_ptr<scene::ItemData> kind, float x, float y, const ModelSpec& spec = {}, uint32_t index = 0) {
    if (index == 0) index = nextIndex++;
    T* item = MakeItem<T>(kind, spec, index, 1);
    if (kind->canDrag) item->GetNode()->template AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    item->SetPosition(x, y, 0.0f);
    item->archiveData->x = x;
    item->archiveData->y = y;
    core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
    scene::Scene::Instance().items.emplace_back(item);
    return item;
  }

  // A part trigger of `type` under the owner's model at the owner's centre.
  items::ItemComponentTrigger* AddPart(items::BaseItem* owner, items::ItemComponentTrigger::Type type,
                                       const std::string& name, items::ItemComponentTrigger::AttachCallback attach = {}) {
    engine::Node* part = engine::Node::Create(name, owner->model.Get());
    part->SetLayer(core::LayerConst::ITEM_COMPONENT);
    part->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* trigger = part->AddComponent<items::ItemComponentTrigger>();
    trigger->Init(
        owner, type, [this, name](items::BaseItem*, items::ItemComponentTrigger*) { partCalls.push_back("enter " + name); },
        [this, name](items::BaseItem*, items::ItemComponentTrigger*) { partCalls.push_back("exit " + name); },
        std::move(attach));
    return trigger;
  }

  // ---- the finger ----
  void Down(items::BaseItem* item, float x, float y, scene::TouchEventData& t) {
    t.Init(false);
    t.curPos = {x, y};
    t.selectItem = item;
    item->TouchDown(t);
  }
  void Down(items::BaseItem* item, float x, float y) { Down(item, x, y, finger); }
  void Move(float x, float y, scene::TouchEventData& t) {
    t.curPos = {x, y};
    if (items::BaseItem* item = t.selectItem.Get()) item->TouchMove(t);
  }
  void Move(float x, float y) { Move(x, y, finger); }
  void Up(scene::TouchEventData& t) {
    if (items::BaseItem* item = t.selectItem.Get()) item->TouchUp(t);
    t.selectItem = nullptr;
  }
  void Up() { Up(finger); }
  // Picks the item up at its centre, carries it to (x, y) and lets it settle there.
  void DragTo(items::BaseItem* item, float x, float y) {
    engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
    Move(x, y);
    Frames(30);
  }

  int32_t PlayedCount(const std::string& clip) const {
    int32_t n = 0;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) n += s.clip == clip ? 1 : 0;
    return n;
  }

  bool Played(const std::string& clip) const {
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) {
      if (s.clip == clip) return true;
    }
    return false;
  }

  std::unique_ptr<items::DepthSystem> sceneRoot;
  scene::TouchEventData finger{0};
  std::vector<std::string> partCalls;
  uint32_t nextIndex = 1001;
};

}  // namespace itemtest
