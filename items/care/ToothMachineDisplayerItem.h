#pragma once
// The dental screen: while a dental tool is in a mouth it shows the game the first such tool
// picks (holes filling, tiles placed, masks cleared), loops that tool's sound, and ends the
// game with a sparkle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ToothMachineDisplayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ToothMachineDisplayerItem, BaseItem)

 public:
  // Progress per second of game time: a hole fills in 2 s, a tile or a mask takes 1⅓ s.
  static constexpr float GAME1_SPEED = 0.5f;
  static constexpr float GAME23_SPEED = 0.75f;
  static constexpr float EFC_TIME = 3.0f;

  // ---- fields, in order ----
  engine::Ref<engine::Node> game1;
  engine::Ref<engine::Node> game2;
  engine::Ref<engine::Node> game3;
  // 0 none, 1 to 3 the game shown.
  int32_t type = 0;
  // Tools now in a mouth, in the order they arrived.
  std::vector<engine::Ref<BaseItem>> toothTools;
  engine::Ref<engine::Node> efc;
  // Game time at which the effect's own life ends and the pool takes it back.
  float efcEndTime = 0.0f;
  std::vector<engine::Ref<engine::SpriteRenderer>> game1Sprites;
  int32_t game1Index = 0;
  float game1Progress = 0.0f;
  std::vector<engine::Ref<engine::SpriteRenderer>> game2Sprites;
  engine::Ref<engine::Node> game2Sprite;
  engine::Ref<engine::Node> game2CompleteSprite;
  int32_t game2Index = 0;
  float game2Progress = 0.0f;
  std::vector<engine::Ref<engine::SpriteRenderer>> game3Sprites;
  engine::Ref<engine::Node> game3CompleteSprite;
  int32_t game3Index = 0;
  float game3Progress = 0.0f;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: only the game runs.
  void LateUpdate() override;

  // ---- tools ----
  void AddToothTool(BaseItem* item);
  void RemoveToothTool(BaseItem* item);
  void CheckDisplayerType();
  void SetDisplayerType(int32_t value);

  // ---- the games ----
  void AddProgress(float val);
  void AddGame1Progress(float val);
  void AddGame2Progress(float val);
  void AddGame3Progress(float val);
  void ResetGame1();
  void ResetGame2();
  void ResetGame3();

  using BaseItem::PlayAudio;
  // The first sound of the list, looped on the screen's own player.
  void PlayAudio(const std::vector<std::string>& sounds);
  // The completion effect goes back to its pool while it is still this screen's to give back.
  void ResetEfc();

 private:
  // The sound, the loop's end and the kept sparkle of a finished game.
  void ShowComplete();
};

}  // namespace items::care
