#pragma once
// The treasure a combination lock opens: a hatch whose cover slides away in two seconds and,
// in the long form, a door item that slides open, a platform item that becomes usable and a
// wider stretch of the place the camera may scroll to. The state is saved; a place reopened
// with it open shows it open at once, silently.
#include <cstdint>
#include <string>

#include "items/framework/BaseItem.h"

namespace play {

class TreasureItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TreasureItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  // The opening's progress per second: it lasts 2 s.
  static constexpr float ANIM_SPEED = 0.5f;

  // ---- fields ----
  State state = State::Close;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float closeY = 0.0f;
  float openY = 0.0f;
  bool needOpenDoor = false;
  std::string doorId;
  engine::Ref<items::BaseItem> door;
  float doorCloseY = 0.0f;
  float doorOpenY = 0.0f;
  float closeCameraX = 0.0f;
  float openCameraX = 0.0f;
  std::string platformId;
  engine::Ref<items::BaseItem> platformItem;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void PackData(nlohmann::ordered_json& obj) override;

  // With `update` the cover (and an opened door) jump to their place.
  void SetState(State val, bool update);
  void InitDoor();
  void InitPlatform();
  // Opens with the slide and its sound, or, at set-up (`isInit`), at once and silently.
  void OpenTreasure(bool isInit);
};

}  // namespace play
