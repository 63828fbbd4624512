/*
 * Keeps each run setting twice, in a field and in the engine: Awake pushes the fields out once,
 * and afterwards the setters change both together. Pausing is no separate state but a game speed
 * of 0, so pause, resume and reset all go through SetGameSpeed.
 */
#include "platform/base/BaseComponent.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "platform/utility/TalvexHelper.h"
#include "platform/utility/Utility.h"

namespace platform {

void BaseComponent::Reflect(engine::TypeBuilder<BaseComponent>& t) {
  t.Field("m_EditorLanguage", &BaseComponent::m_EditorLanguage)
      .Field("m_GameSpeed", &BaseComponent::m_GameSpeed)
      .Field("m_RunInBackground", &BaseComponent::m_RunInBackground)
      .Field("m_NeverSleep", &BaseComponent::m_NeverSleep);
}

// A value of -2 is stored as 0, and IsGamePaused then reports true.
void BaseComponent::SetGameSpeed(float value) {
  if (value < 0.0f) value = 0.0f;
  m_GameSpeed = value;
  engine::Time::SetTimeScale(value);
}

void BaseComponent::SetRunInBackground(bool value) {
  m_RunInBackground = value;
  engine::Application::SetRunInBackground(value);
}

void BaseComponent::SetNeverSleep(bool value) {
  m_NeverSleep = value;
  engine::Screen::SetSleepTimeout(value ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting);
}

// The early return protects the remembered speed: a second pause would overwrite it with 0, and
// ResumeGame could not restart the clock. At speed 2, pausing stores 2 and resuming brings it
// back.
void BaseComponent::PauseGame() {
  if (IsGamePaused()) return;
  m_GameSpeedBeforePause = GetGameSpeed();
  SetGameSpeed(0.0f);
}

// Also ends a stop made by SetGameSpeed(0), with the last speed PauseGame remembered, or 1 if it
// never ran.
void BaseComponent::ResumeGame() {
  if (!IsGamePaused()) return;
  SetGameSpeed(m_GameSpeedBeforePause);
}

// Ends a pause too, after which ResumeGame does nothing.
void BaseComponent::ResetNormalGameSpeed() {
  if (IsNormalGameSpeed()) return;
  SetGameSpeed(1.0f);
}

void BaseComponent::Awake() {
  engine::Log::Write(engine::LogLevel::Info,
                     Utility::Text::Format("公共组件中间版本：{0}", PublicComponentCenterVersion));
  engine::Log::Write(engine::LogLevel::Info, Utility::Text::Format("当前编辑器游戏语言为：{0}",
                                                                   EnumUtility::EnumConvertToString(m_EditorLanguage)));
  Utility::Json::SetJsonHelper(std::make_shared<TalvexHelper>());
  engine::Time::SetTimeScale(m_GameSpeed);
  // Reads the scale back from the engine, so the log shows the value in effect.
  engine::Log::Write(engine::LogLevel::Info, Utility::Text::Format("设置游戏速度为：{0}", engine::Time::GetTimeScale()));
  engine::Application::SetRunInBackground(m_RunInBackground);
  engine::Screen::SetSleepTimeout(m_NeverSleep ? engine::SleepTimeout::NeverSleep
                                               : engine::SleepTimeout::SystemSetting);
  // The desktop engine has no low-memory notice to subscribe to.
}

void BaseComponent::OnApplicationQuit() { engine::StopAllRoutines(this); }

void BaseComponent::Shutdown() { engine::Object::Destroy(GetNode()); }

}  // namespace platform
