#pragma once
// One item kind, read from "item.bytes": shared read-only by every item of the kind.
//
// Fields are in table order. Byte fields are held as int32_t (0..255). An array stored with
// count 0 is absent; it is held as an empty vector, so code reads an absent array as an
// empty one without a check.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "scene/ComposeData.h"
#include "scene/ConfigTable.h"

namespace scene {

class ItemData {
 public:
  enum class SIT_TYPE : int32_t { Point = 1, Platform = 2, PointLocal = 3 };
  enum class HOLD_FLIP : int32_t { Normal = 0, LeftFlip = 1, RightFlip = 2 };
  enum class HOLD_TYPE : int32_t { Normal = 0, Upright = 1 };

  static constexpr size_t FIELD_COUNT = 101;
  // The 101 fields of a row of "item.bytes", in table order.
  static const TableLayout<ItemData>& Layout();

  std::string id;
  int32_t type = 0;   // byte
  int32_t layer = 0;  // byte
  std::string name;
  std::string model;
  float scale = 0.0f;
  int32_t scriptType = 0;
  bool canEat = false;
  bool canSit = false;
  int32_t sitType = 0;  // byte, SIT_TYPE
  int32_t lieType = 0;  // byte
  int32_t placeType = 0;
  int32_t placeAttachType = 0;
  int32_t placeSortType = 0;
  std::vector<int32_t> canPlaceTypes;
  int32_t placeAmount = 0;
  int32_t placeAnimType = 0;  // byte
  int32_t checkDirType = 0;   // byte
  bool onlyAboveCanPlace = false;
  bool canDrag = false;
  float dragX = 0.0f;
  float dragY = 0.0f;
  int32_t dragAngle = 0;
  std::string dragEfc;
  std::vector<std::string> dragSound;
  std::string effect;
  std::vector<std::string> clickSound;
  std::vector<std::string> quicklyClickSound;
  bool canHold = false;
  float holdX = 0.0f;
  float holdY = 0.0f;
  int32_t holdAngle = 0;
  int32_t holdFlip = 0;  // byte, HOLD_FLIP
  int32_t dirX = 0;
  bool canPutHead = false;
  float putHeadX = 0.0f;
  float putHeadY = 0.0f;
  int32_t putHeadAngle = 0;
  bool hideHair = false;
  bool hideTops = false;
  bool hidePants = false;
  bool hideShoes = false;
  bool canPutFace = false;
  float putFaceX = 0.0f;
  float putFaceY = 0.0f;
  int32_t putFaceAngle = 0;
  bool canPutBody = false;
  float putBodyX = 0.0f;
  float putBodyY = 0.0f;
  int32_t putBodyAngle = 0;
  bool canPutHand = false;
  float putHandX = 0.0f;
  float putHandY = 0.0f;
  int32_t putHandAngle = 0;
  bool putHandFlip = false;
  bool canPutLeg = false;
  float putLegX = 0.0f;
  float putLegY = 0.0f;
  int32_t putLegAngle = 0;
  bool canDestroy = false;
  int32_t headId = 0;
  int32_t hairId = 0;
  int32_t bodyId = 0;
  int32_t topsId = 0;
  int32_t topsIconId = 0;
  int32_t pantsId = 0;
  int32_t shoesId = 0;
  int32_t browId = 0;
  int32_t eyeId = 0;
  int32_t noseId = 0;
  int32_t mouthId = 0;
  int32_t featureId = 0;
  int32_t normalAngle = 0;
  std::vector<int32_t> parentAngleTyes;
  std::vector<int32_t> parentAngles;
  bool clrChildAngle = false;
  int32_t childAngle = 0;
  engine::Color32 hairColor;
  engine::Color32 bodyColor;
  engine::Color32 color;
  std::string scriptParams;
  std::vector<std::string> createIds;
  int32_t createAmount = 0;
  std::vector<std::string> changeIds;
  std::vector<std::string> packIds;
  int32_t tyreId = 0;  // byte
  int32_t state = 0;
  std::vector<std::string> parmsKey;
  std::vector<std::string> parmsVal;
  bool canFlip = false;
  bool canBurn = false;
  bool forceStand = false;
  bool collForceFront = false;
  int32_t floatType = 0;  // byte: GameConst FLOAT_IN_WATER, FLOAT_UNDER_WATER, FLOAT_STATIC_IN_WATER
  float floatWaterHeight = 0.0f;
  float floatRange = 0.0f;
  bool dontPutOtherScene = false;
  bool canTouch = false;
  bool lockCamera = false;
  bool isPoison = false;
  int32_t holdType = 0;  // byte, HOLD_TYPE

  // Not in the table: the compositions this kind takes part in, filled by the scene when the
  // kind's model is first queued for loading; the one part of a kind that changes.
  std::vector<std::shared_ptr<ComposeData>> composeData;
};

}  // namespace scene
