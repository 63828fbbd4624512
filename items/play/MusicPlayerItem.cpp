/*
 * Music here is the base class's drag sound and drag effect put to another use. The three player
 * classes differ in what starts it: an attached item, being held by a character, or a tap; all
 * three use PlayMusic and StopMusic of MusicPlayerItem. A starting player takes over the position
 * of another kind's player with the same scriptParams, so the two sound together. SpeakerItem
 * stands apart: it steps through its own list of tracks and does not join in that matching.
 */
#include "items/play/MusicPlayerItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/GameConst.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "scene/Scene.h"

namespace items {

namespace {
// A seek stops this short of the clip's end, so the track keeps looping.
constexpr float END_MARGIN = 0.01f;
}  // namespace

// ---- MusicPlayerItem ----

void MusicPlayerItem::PlayDragEffect(float /*z*/, int32_t /*sortType*/) {}
// With these overrides empty, an ordinary drag neither starts nor stops the music. PlayMusic and
// StopMusic reach the real versions by naming BaseItem.
void MusicPlayerItem::StopDragEffect() {}
void MusicPlayerItem::PlayClickSound() {}
void MusicPlayerItem::PlayDragSound() {}
void MusicPlayerItem::StopDragSound() {}

void MusicPlayerItem::PlayMusic() {
  const scene::ItemData* data = itemData();
  if (!data || data->dragSound.empty()) return;
  BaseItem::PlayDragSound();
  BaseItem::PlayDragEffect(-0.0004f, 1);
  // Asked after the sound is started, because SetMusicProgress needs a source with a clip. A
  // result of -1 means nobody to follow, and the track plays from its start.
  const float t = GetCurPlayerTimer();
  if (t >= 0.0f) SetMusicProgress(t);
}

float MusicPlayerItem::GetCurPlayerTimer() {
  const scene::Scene& scene = scene::Scene::Instance();
  using ST = core::ItemScriptTypeConst;
  float r = CompareMusicPlayer(scene.GetItemsByScriptType(ST::MUSIC_PLAYER_A));
  // A position of exactly 0 does not end the search; the next group is still asked.
  if (r > 0.0f) return r;
  r = CompareMusicPlayer(scene.GetItemsByScriptType(ST::MUSIC_PLAYER_B));
  if (r > 0.0f) return r;
  return CompareMusicPlayer(scene.GetItemsByScriptType(ST::MUSIC_PLAYER_C));
}

float MusicPlayerItem::CompareMusicPlayer(const std::vector<engine::Ref<BaseItem>>& players) {
  const scene::ItemData* own = itemData();
  if (!own) return -1.0f;
  for (const engine::Ref<BaseItem>& ref : players) {
    auto* player = dynamic_cast<MusicPlayerItem*>(ref.Get());
    // Comparing kind ids skips this player itself and also other copies of its kind.
    if (!player || !player->itemData() || player->itemData()->id == own->id) continue;
    if (player->itemData()->scriptParams != own->scriptParams) continue;
    const float p = player->GetMusicProgress();
    // The first match that is playing decides; silent ones report -1 and are passed over.
    if (p > -1.0f) return p;
  }
  return -1.0f;
}

float MusicPlayerItem::GetMusicProgress() {
  engine::AudioSource* source = audioPlayer.GetSource();
  return source && source->IsPlaying() ? source->GetTime() : -1.0f;
}

void MusicPlayerItem::SetMusicProgress(float value) {
  engine::AudioSource* source = audioPlayer.GetSource();
  if (!source || !source->GetClip()) return;
  // Matched tracks may differ in length: position 31 in a clip of 30 seconds becomes 29.99.
  source->SetTime(std::min(value, source->GetClip()->GetLength() - END_MARGIN));
}

void MusicPlayerItem::StopMusic() {
  BaseItem::StopDragSound();
  BaseItem::StopDragEffect();
}

// ---- MusicPlayerAItem ----

bool MusicPlayerAItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!MusicPlayerItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // A restored scene attaches its saved children with the position update: no music then.
  if (!updatePosition && !childItems.empty()) PlayMusic();
  return true;
}

void MusicPlayerAItem::ReleaseAttachItem(BaseItem* item) {
  MusicPlayerItem::ReleaseAttachItem(item);
  // The music lasts until the last attached item is gone.
  if (childItems.empty()) StopMusic();
}

// ---- MusicPlayerBItem ----

void MusicPlayerBItem::OnAttachItemComplete(bool updatePosition) {
  MusicPlayerItem::OnAttachItemComplete(updatePosition);
  // Needs a character as parent; on a shelf or other item it stays silent.
  if (!updatePosition && IsCharacter(parentItem.Get())) PlayMusic();
}

void MusicPlayerBItem::OnReleaseAttachItem(BaseItem* oldParent) {
  MusicPlayerItem::OnReleaseAttachItem(oldParent);
  // Looks at the parent after the base release, not at oldParent, so music goes on if a character
  // holds it by then.
  if (!IsCharacter(parentItem.Get())) StopMusic();
}

void MusicPlayerBItem::SetLayer(int32_t layer, int32_t mapId) {
  MusicPlayerItem::SetLayer(layer, mapId);
  if (layer == core::GameConst::LAYER_STORAGE_BOX) StopMusic();
}

// ---- MusicPlayerCItem ----

void MusicPlayerCItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  MusicPlayerItem::Init(data);
  // Any saved number other than 1 means off.
  isPlayMusic = archiveData && archiveData->state == 1;
  if (isPlayMusic) {
    PlayMusic();
  } else {
    StopMusic();
  }
}

// A setter despite its name: stores the choice and starts or stops the music to match.
void MusicPlayerCItem::IsPlayMusic(bool value) {
  isPlayMusic = value;
  if (isPlayMusic) {
    PlayMusic();
  } else {
    StopMusic();
  }
}

void MusicPlayerCItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  MusicPlayerItem::QuicklyTouch(touchEventData);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  IsPlayMusic(!isPlayMusic);
}

void MusicPlayerCItem::SetLayer(int32_t layer, int32_t mapId) {
  MusicPlayerItem::SetLayer(layer, mapId);
  // isPlayMusic is left as it is, so a player stored while on is still saved as on.
  if (layer == core::GameConst::LAYER_STORAGE_BOX) StopMusic();
}

void MusicPlayerCItem::PackData(nlohmann::ordered_json& obj) {
  MusicPlayerItem::PackData(obj);
  obj[core::AttributeName::STATE] = isPlayMusic ? 1 : 0;
}

// ---- SpeakerItem ----

void SpeakerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  musicIndex = archiveData ? archiveData->state : 0;
  PlayMusic();
}

void SpeakerItem::PlayMusic() {
  const scene::ItemData* data = itemData();
  if (!data || data->dragSound.empty()) return;
  const int32_t tracks = static_cast<int32_t>(data->dragSound.size());
  // 0 is silence and 1 to `tracks` are the tracks. With two tracks, taps give 1, 2, then 3, which
  // wraps to 0; a saved index out of range ends at 0 too.
  if (musicIndex < 0 || musicIndex > tracks) musicIndex = 0;
  if (musicIndex > 0) {
    PlayDragEffect(-0.0004f, 0);
    // Track numbers start at 1, list entries at 0.
    core::AudioManager::Instance().PlayAudio(data->dragSound[static_cast<size_t>(musicIndex - 1)], true,
                                             GetAudioPlayer(false));
  } else {
    RemoveAudioPlayer();
    StopDragEffect();
  }
}

void SpeakerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  ++musicIndex;
  // Also brings the raised index back into range before it can be saved.
  PlayMusic();
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
}

void SpeakerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = musicIndex;
}

}  // namespace items
