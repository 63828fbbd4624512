#pragma once
// Receives the named messages the platform layer sends back (on the node "Game Framework")
// and hands each key to the callback registered for it.
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"

namespace platform {

class NativeMsgReceiver : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(NativeMsgReceiver, engine::Behaviour)

 public:
  using Callback = std::function<void(const std::string&)>;

  // False for an empty key or one already registered.
  bool AddEvent(const std::string& key, Callback callback);
  bool HasEvent(const std::string& key) const;
  // False for an empty key or one not registered.
  bool RemoveEvent(const std::string& key);
  // Calls the key's callback; false (with a warning) when the key is empty or unknown.
  bool MsgProcess(const std::string& key);
  // Digits only; the empty text counts.
  static bool IsNumber(const std::string& input);
  void ClearArgs() {}

  // The messages of the platform layer.
  void OnRewardedVideoAdSuccess(const std::string& key) { MsgProcess(key); }
  void OnBannerAdSuccess(const std::string& key) { MsgProcess(key); }
  void OnFullScreeAdSuccess(const std::string& key) { MsgProcess(key); }

  // Dispatches a message by name; false when this receiver has no such message.
  bool ReceiveMessage(const std::string& message, const std::string& arg);

 private:
  std::map<std::string, Callback> m_MsgDic;
};

}  // namespace platform
