#include "scene/views/SplashView.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Client.h"
#include "core/Trace.h"
#include "core/UIEventSystem.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "scene/SceneController.h"

namespace scene {

namespace {

// The icon starts this far left of "LeftPoint" and ends this far right of "RightPoint".
constexpr float kOvershoot = 5.0f;
// A marker's pop: from nothing to its size.
constexpr float kPopSeconds = 0.3f;
const std::string kPointSound = "sound_bug_point_";

engine::Routine SplashRoutine(core::WeakRef<SplashView> view) {
  while (true) {
    SplashView* splash = view.Get();
    if (!splash || !splash->Step(engine::Time::GetDeltaTime())) co_return;
    co_await engine::EndOfFrame();
  }
}

}  // namespace

SplashView::SplashView(SceneController* clr)
    : BaseView("prefabs/ui/splashview", "SplashView"), clr(clr) {}

void SplashView::OnLoaded() {
  icon = GetChild("Icon");
  if (engine::Node* n = icon.Get()) iconY = n->GetPosition().y;
  engine::Node* left = GetChild("LeftPoint");
  engine::Node* right = GetChild("RightPoint");
  startX = left ? left->GetPosition().x : 0.0f;
  endX = right ? right->GetPosition().x : startX;
  step = (endX - startX) / static_cast<float>(STEP_NUM);

  points.clear();
  if (engine::Node* list = GetChild("Points")) {
    for (engine::Node* point : list->GetChildren()) points.emplace_back(point);
  }
  if (static_cast<int32_t>(points.size()) < POINT_NUM) {
    core::Trace::LogError("界面 " + viewName + " 的标记不足 " + std::to_string(POINT_NUM) + " 个");
  }

  endX += kOvershoot;
  curX = startX - kOvershoot;
  moveSpeed = (endX - curX) / CROSS_SECONDS;
  if (engine::Node* n = icon.Get()) n->SetPosition({curX, iconY, 0.0f});

  closeMask = GetChild("CloseMask");
  if (engine::Node* mask = closeMask.Get()) {
    core::WeakRef<SplashView> self(this);
    core::UIEventSystem::Get(mask)->AddEventListener(engine::EventTriggerType::PointerDown,
                                                     [self](engine::BaseEventData&) {
                                                       if (SplashView* v = self.Get()) v->CloseSplash();
                                                     });
  }

  if (core::Client* host = core::Client::GetInstance()) {
    engine::StartRoutine(host, SplashRoutine(core::WeakRef<SplashView>(this)));
  } else {
    core::Trace::LogError("界面 " + viewName + " 没有入口对象，动画无法运行");
  }
}

bool SplashView::Step(float deltaTime) {
  if (IsDestroyed() || !rootNode || curX >= endX) return false;
  curX += deltaTime * moveSpeed;
  engine::Node* iconNode = icon.Get();
  if (iconNode) iconNode->SetPosition({curX, iconY, 0.0f});

  // One threshold a frame at most, so the markers come in order however long the frame.
  if (curStepIndex <= STEP_NUM - 1) {
    const float threshold = startX + step * static_cast<float>(curStepIndex + 1);
    if (curX >= threshold) {
      if (curStepIndex >= 2 && curStepIndex <= 5) PopPoint(threshold);
      ++curStepIndex;
    }
  }
  if (curX >= endX) {
    CloseSplash();
    return false;
  }
  return true;
}

void SplashView::PopPoint(float x) {
  const size_t index = static_cast<size_t>(curPointIndex);
  engine::Node* point = index < points.size() ? points[index].Get() : nullptr;
  if (point) {
    const engine::Node* iconNode = icon.Get();
    const engine::Vector3 at = iconNode ? iconNode->GetPosition() : engine::Vector3(x, iconY, 0.0f);
    // Shown first and laid out in the layer as it is now: a hidden node's layout still
    // refers to where its parent was when the layout was built.
    point->SetActive(true);
    if (const auto* rect = point->GetComponent<engine::RectTransform>()) rect->UpdateLayoutChain();
    point->SetPosition({x, at.y, at.z});
    // The marker's "Anim": it pops up to its size.
    point->SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::Tween::Scale(point, engine::Vector3(1.0f, 1.0f, 1.0f), kPopSeconds)->SetEase(engine::Ease::OutBack);
  } else {
    core::Trace::LogError("界面 " + viewName + " 缺少第 " + std::to_string(curPointIndex + 1) + " 个标记");
  }
  core::AudioManager::Instance().PlaySound(kPointSound + std::to_string(curPointIndex + 1));
  ++curPointIndex;
}

void SplashView::CloseSplash() {
  if (IsDestroyed()) return;
  if (SceneController* controller = clr.Get()) controller->OnSplashViewClose();
}

}  // namespace scene
