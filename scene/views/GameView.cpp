/*
 * Wires the overlay of a playing scene once its layout is there: pressing the back button scales
 * it and plays a sound, and a click asks the controller for the map screen. The handlers hold the
 * view weakly, so one that outlives the view does nothing. The wanted mask state sits in
 * maskActive, which both OnLoaded and SetMaskActive apply to the node.
 */
#include "scene/views/GameView.h"

#include "core/AudioManager.h"
#include "core/UIEventSystem.h"
#include "scene/SceneController.h"

namespace scene {

GameView::GameView(SceneController* clr) : BaseView("prefabs/ui/gameview", "GameView"), clr(clr) {}

void GameView::OnLoaded() {
  btnBack = GetChild("BtnBack");
  if (engine::Node* btn = btnBack.Get()) {
    core::ButtonObject* button = btn->GetComponent<core::ButtonObject>();
    if (!button) button = btn->AddComponent<core::ButtonObject>();
    button->InitParams(MAX_SCALE, MAX_SCALE, MIN_SCALE, MIN_SCALE);
    btnBackObj = button;
    core::WeakRef<GameView> self(this);
    core::UIEventSystem* events = core::UIEventSystem::Get(btn);
    events->AddEventListener(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData&) {
      GameView* view = self.Get();
      if (!view) return;
      if (core::ButtonObject* b = view->btnBackObj.Get()) b->ZoomIn();
      core::AudioManager::Instance().PlaySound("sound_btn_1");
    });
    auto zoomOut = [self](engine::BaseEventData&) {
      if (GameView* view = self.Get()) {
        if (core::ButtonObject* b = view->btnBackObj.Get()) b->ZoomOut();
      }
    };
    events->AddEventListener(engine::EventTriggerType::PointerExit, zoomOut);
    events->AddEventListener(engine::EventTriggerType::PointerUp, zoomOut);
    events->AddEventListener(engine::EventTriggerType::PointerClick, [self](engine::BaseEventData&) {
      GameView* view = self.Get();
      if (!view || view->IsDestroyed()) return;
      if (SceneController* controller = view->clr.Get()) controller->ChangeScene(SceneType::MAP_VIEW);
    });
  }
  // SetMaskActive may have run before the node existed, so the last wish is applied here. It
  // starts as true, so a view nobody has asked yet comes up with touches blocked.
  mask = GetChild("Mask");
  if (engine::Node* m = mask.Get()) m->SetActive(maskActive);
}

void GameView::SetMaskActive(bool val) {
  maskActive = val;
  if (engine::Node* m = mask.Get()) m->SetActive(val);
}

}  // namespace scene
