/*
 * Runs the curtain as a small state machine that Step advances once a frame. While isAppear is set
 * the curtain gains alpha; at full alpha it fires its event and then idles until isClosing is set,
 * and after that the icon fades first and the curtain follows. IsAppear may restart this at any
 * point, also before the layout is loaded, because the alphas are kept in fields and OnLoaded
 * applies them to the canvas groups.
 */
#include "scene/views/LoadingView.h"

#include <algorithm>

#include "core/Client.h"
#include "core/GameEvent.h"
#include "core/TextConst.h"
#include "core/Trace.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "platform/ad/ADManager.h"
#include "scene/SceneController.h"

namespace scene {

namespace {

engine::Routine CurtainRoutine(core::WeakRef<LoadingView> view) {
  while (true) {
    LoadingView* curtain = view.Get();
    if (!curtain || !curtain->Step(engine::Time::GetDeltaTime())) co_return;
    co_await engine::EndOfFrame();
  }
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

// The node's canvas group; one is added (and the fault logged) when the layout has none.
engine::CanvasGroup* TakeCanvasGroup(engine::Node* node, const std::string& what) {
  if (!node) return nullptr;
  if (auto* group = node->GetComponent<engine::CanvasGroup>()) return group;
  core::Trace::LogError(what + " 没有 CanvasGroup，已补上");
  return node->AddComponent<engine::CanvasGroup>();
}

}  // namespace

LoadingView::LoadingView(SceneController* clr)
    : BaseView("prefabs/ui/loadingview", "LoadingView"), clr(clr) {
  layerOrder = 2;
}

void LoadingView::IsAppear(bool val, float speed) {
  isAppear = val;
  if (val) {
    canvasAlpha = 0.0f;
    appearSpeed = speed;
    RandomIcon();
    // Asked again while fading out: it starts over and, once shown, waits for the next
    // screen's ready instead of fading out on the previous one's.
    isClosing = false;
    iconAlpha = 1.0f;
    SetAlpha(iconCanvas, iconAlpha);
  } else {
    // Step fires the appear event only while isAppear is set, so showing the curtain at once fires
    // none.
    canvasAlpha = 1.0f;
  }
  SetAlpha(canvasGroup, canvasAlpha);
}

void LoadingView::RandomIcon() {
  engine::Node* icons = iconTrans.Get();
  if (!icons || icons->GetChildCount() == 0) return;
  const int32_t chosen = engine::Random::Range(0, icons->GetChildCount());
  for (int32_t i = 0; i < icons->GetChildCount(); ++i) icons->GetChild(i)->SetActive(i == chosen);
}

void LoadingView::OnLoaded() {
  canvasGroup = TakeCanvasGroup(rootNode.Get(), "界面 " + viewName);
  SetAlpha(canvasGroup, canvasAlpha);
  iconTrans = GetChild("Icon");
  iconCanvas = TakeCanvasGroup(iconTrans.Get(), "界面 " + viewName + " 的 Icon");
  SetAlpha(iconCanvas, iconAlpha);
  RandomIcon();
  SetChildText("Text", core::TextConst::TEXT_LOADING);
  if (core::Client* host = core::Client::GetInstance()) {
    // The routine runs on the client object and holds the view weakly; it ends when the view is
    // gone or Step returns false.
    engine::StartRoutine(host, CurtainRoutine(core::WeakRef<LoadingView>(this)));
  } else {
    core::Trace::LogError("界面 " + viewName + " 没有入口对象，动画无法运行");
  }
  engine::Log::Info("加载");
  platform::ADManager::Instance().ShowBlackAd();
}

bool LoadingView::Step(float deltaTime) {
  if (IsDestroyed() || !rootNode) return false;
  if (isAppear) {
    canvasAlpha += deltaTime * appearSpeed;
    if (canvasAlpha >= 1.0f) {
      isAppear = false;
      canvasAlpha = 1.0f;
      SetAlpha(canvasGroup, canvasAlpha);
      // Only a ready that comes from here on lets the curtain go.
      isClosing = false;
      // isClosing is cleared before the event goes out, so a listener that calls CloseView right
      // away keeps its request.
      Fire(core::BaseEvent(core::GameEvent::LOADING_VIEW_APPEAR));
      return true;
    }
    SetAlpha(canvasGroup, canvasAlpha);
  } else if (isClosing) {
    if (iconAlpha > 0.0f) {
      iconAlpha -= deltaTime * FADE_OUT_SPEED;
      SetAlpha(iconCanvas, std::max(iconAlpha, 0.0f));
    }
    // With the icon at 1.0 and 2.0 alpha per second, the curtain starts to fade after about 0.3 s
    // and is gone about 0.5 s later.
    if (iconAlpha < ICON_FADE_THRESHOLD) {
      canvasAlpha -= deltaTime * FADE_OUT_SPEED;
      SetAlpha(canvasGroup, std::max(canvasAlpha, 0.0f));
      if (canvasAlpha <= 0.0f) {
        if (SceneController* controller = clr.Get()) {
          // The view may not survive this call, so nothing after it reads a member.
          controller->DestroyLoadingView();
        } else {
          Destroy();
        }
        return false;
      }
    }
  }
  return true;
}

}  // namespace scene
