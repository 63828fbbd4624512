#pragma once
// Music players: each loops a random track of its kind on its own positioned player, and on
// starting joins a playing player of another kind in the same song group (the same script
// parameters) at its playback time. A plays while holding an item put into it, B while a
// character holds it, C while switched on by a tap (saved); B and C stop in the storage box.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

class MusicPlayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(MusicPlayerItem, BaseItem)

 public:
  // Dragging or tapping a player neither starts nor stops its music.
  void PlayDragEffect(float z, int32_t sortType) override;
  void StopDragEffect() override;
  void PlayClickSound() override;
  void PlayDragSound() override;
  void StopDragSound() override;

  virtual void PlayMusic();
  virtual void SetMusicProgress(float value);
  virtual void StopMusic();

  // The playback time of a playing player of another kind in this player's group, looking
  // at kind A, then B, then C; -1 when none plays (A and B at 0 s do not count).
  float GetCurPlayerTimer();
  float CompareMusicPlayer(const std::vector<engine::Ref<BaseItem>>& players);
  // Seconds into the playing track; -1 when silent.
  float GetMusicProgress();
};

class MusicPlayerAItem : public MusicPlayerItem {
  ENGINE_COMPONENT_NO_FIELDS(MusicPlayerAItem, MusicPlayerItem)

 public:
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
};

class MusicPlayerBItem : public MusicPlayerItem {
  ENGINE_COMPONENT_NO_FIELDS(MusicPlayerBItem, MusicPlayerItem)

 public:
  void OnAttachItemComplete(bool updatePosition) override;
  void OnReleaseAttachItem(BaseItem* oldParent) override;
  void SetLayer(int32_t layer, int32_t mapId) override;
};

class MusicPlayerCItem : public MusicPlayerItem {
  ENGINE_COMPONENT_NO_FIELDS(MusicPlayerCItem, MusicPlayerItem)

 public:
  bool isPlayMusic = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void SetLayer(int32_t layer, int32_t mapId) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void IsPlayMusic(bool value);
};

// A speaker: taps step through off, track 1 ... n, off; it plays on a flat player and does
// not join other players. The track is saved.
class SpeakerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SpeakerItem, BaseItem)

 public:
  // 0 off; k >= 1 track k (entry k - 1 of the drag sounds).
  int32_t musicIndex = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void PlayMusic();
};

}  // namespace items
