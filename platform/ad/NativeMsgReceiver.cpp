/*
 * Turns a message name and its key into a call of the callback registered under that key.
 * ReceiveMessage picks the handler by name, the handler hands its argument to MsgProcess, and that
 * looks the key up in m_MsgDic, which AddEvent fills and RemoveEvent empties. The three message
 * names share this one table, so a callback is told its key but not which message brought it.
 */
#include "platform/ad/NativeMsgReceiver.h"

#include <exception>

#include "engine/Log.h"
#include "platform/utility/Utility.h"

namespace platform {

bool NativeMsgReceiver::AddEvent(const std::string& key, Callback callback) {
  if (key.empty() || m_MsgDic.count(key)) return false;
  m_MsgDic.emplace(key, std::move(callback));
  return true;
}

bool NativeMsgReceiver::HasEvent(const std::string& key) const { return m_MsgDic.count(key) > 0; }

bool NativeMsgReceiver::RemoveEvent(const std::string& key) {
  if (key.empty()) return false;
  return m_MsgDic.erase(key) > 0;
}

bool NativeMsgReceiver::MsgProcess(const std::string& key) {
  if (key.empty()) {
    engine::Log::Write(engine::LogLevel::Warning, Utility::Text::Format("发放奖励【{0}】失败.", "null or empty"));
    return false;
  }
  auto it = m_MsgDic.find(key);
  if (it == m_MsgDic.end()) {
    engine::Log::Write(engine::LogLevel::Warning, Utility::Text::Format("发放奖励{0}失败.", key));
    return false;
  }
  // A copy: the callback may remove itself.
  Callback callback = it->second;
  try {
    // Calling an empty std::function would throw, so it is skipped and the key still counts as
    // processed.
    if (callback) callback(key);
  } catch (const std::exception& e) {
    engine::Log::Error("NativeMsgReceiver: callback of %s failed: %s", key.c_str(), e.what());
  } catch (...) {
    engine::Log::Error("NativeMsgReceiver: callback of %s failed", key.c_str());
  }
  // True means the key was registered, even if its callback threw.
  return true;
}

bool NativeMsgReceiver::IsNumber(const std::string& input) {
  for (char c : input) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool NativeMsgReceiver::ReceiveMessage(const std::string& message, const std::string& arg) {
  if (message == "OnRewardedVideoAdSuccess") {
    OnRewardedVideoAdSuccess(arg);
  } else if (message == "OnBannerAdSuccess") {
    OnBannerAdSuccess(arg);
  } else if (message == "OnFullScreeAdSuccess") {
    OnFullScreeAdSuccess(arg);
  } else {
    return false;
  }
  return true;
}

}  // namespace platform
