#pragma once
// Toy voice recorders: they carry an audio source of lowered pitch with an echo, and
// otherwise behave as plain items; nothing is recorded or played back.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items {

class RecorderItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RecorderItem, BaseItem)

 public:
  static inline const std::string CLIP_NAME = "Recorder";
  static constexpr float PITCH = 0.9f;
  // Milliseconds between echoes.
  static constexpr float ECHO_DELAY = 250.0f;

  bool isRecord = false;
  float recordTimer = 0.0f;
  float muteTimer = 0.0f;
  int32_t sampleSize = 128;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::string device;
  engine::Ref<engine::Node> lightTrans;
  float lightTimer = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

 protected:
  // The source, the echo when `withEcho`, the sprite and the light.
  void InitRecorder(bool withEcho);
};

// The second recorder: no echo when its script parameters contain "1".
class RecorderBItem : public RecorderItem {
  ENGINE_COMPONENT_NO_FIELDS(RecorderBItem, RecorderItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

  void SetIsRecord(bool value);
};

}  // namespace items
