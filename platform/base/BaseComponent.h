#pragma once
// The core service component: logs the layer's version and applies the run settings (game
// speed, running in the background, screen sleep) when it wakes, and pauses and resumes
// the game clock.
#include <cstdint>

#include "platform/base/ComponentBase.h"
#include "platform/localization/Language.h"

namespace platform {

class BaseComponent : public ComponentBase {
  ENGINE_COMPONENT(BaseComponent, ComponentBase)

 public:
  static constexpr int32_t DefaultDpi = 96;
  static constexpr const char* PublicComponentCenterVersion = "v3.5.8";

  Language GetEditorLanguage() const { return m_EditorLanguage; }
  void SetEditorLanguage(Language value) { m_EditorLanguage = value; }

  float GetGameSpeed() const { return m_GameSpeed; }
  // A negative speed becomes 0; the value becomes the engine's time scale.
  void SetGameSpeed(float value);
  bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
  bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }

  bool GetRunInBackground() const { return m_RunInBackground; }
  void SetRunInBackground(bool value);
  // True keeps the screen awake; false leaves it to the system's setting.
  bool GetNeverSleep() const { return m_NeverSleep; }
  void SetNeverSleep(bool value);

  // Remembers the speed and stops the game clock; nothing when already stopped.
  void PauseGame();
  // Restores the speed remembered by PauseGame; nothing while the clock runs.
  void ResumeGame();
  void ResetNormalGameSpeed();

  void Awake() override;
  void OnApplicationQuit() override;
  // Destroys the hub's node with every service on it.
  void Shutdown() override;

 private:
  float m_GameSpeedBeforePause = 1.0f;
  Language m_EditorLanguage = Language::Unspecified;
  float m_GameSpeed = 1.0f;
  bool m_RunInBackground = true;
  bool m_NeverSleep = true;
};

}  // namespace platform
