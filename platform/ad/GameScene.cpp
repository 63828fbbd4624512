/*
 * Start switches off two displays of the anti-addiction component, and does nothing when that
 * component is absent.
 */
#include "platform/ad/GameScene.h"

#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/base/GameEntry.h"

namespace platform {

void GameScene::Start() {
  AntiaddictionComponent* anti = GameEntry::Antiaddiction().Get();
  if (!anti) return;
  anti->ShowLoadingPanel(false);
  anti->CanvasLogEnable(false);
}

}  // namespace platform
