/*
 * Holds one body sprite record, which the table code fills through the member pointers in
 * Layout(), beside the part names its ids begin with.
 */
#pragma once
// One row of "body.bytes": a body-part sprite. The id is a part name below followed by the
// decimal look id, with no separator ("head3", "frontHair12").
#include <cstdint>
#include <string>

#include "scene/ConfigTable.h"

namespace scene {

class BodyData {
 public:
  // The layout is built on the first call and lasts for the program, so callers may keep the
  // reference.
  static const TableLayout<BodyData>& Layout();

  // No name here ends in a digit, so an id splits into name and look id in one way only. Being
  // inline, each string is a single object shared by all including files.
  static inline const std::string PARM_BODY = "body";
  static inline const std::string PARM_BODY_LEFT_UPPER_ARM = "leftUpperArm";
  static inline const std::string PARM_BODY_LEFT_LOWER_ARM = "leftLowerArm";
  static inline const std::string PARM_BODY_RIGHT_UPPER_ARM = "rightUpperArm";
  static inline const std::string PARM_BODY_RIGHT_LOWER_ARM = "rightLowerArm";
  static inline const std::string PARM_BODY_LEFT_UPPER_LEG = "leftUpperLeg";
  static inline const std::string PARM_BODY_LEFT_LOWER_LEG = "leftLowerLeg";
  static inline const std::string PARM_BODY_RIGHT_UPPER_LEG = "rightUpperLeg";
  static inline const std::string PARM_BODY_RIGHT_LOWER_LEG = "rightLowerLeg";
  static inline const std::string PARM_HEAD = "head";
  static inline const std::string PARM_BROW = "brow";
  static inline const std::string PARM_EYE = "eye";
  static inline const std::string PARM_NOSE = "nose";
  static inline const std::string PARM_MOUTH = "mouth";
  static inline const std::string PARM_FEATURE = "feature";
  static inline const std::string PARM_FRONT_HAIR = "frontHair";
  static inline const std::string PARM_BACK_HAIR = "backHair";

  std::string id;
  int32_t typeId = 0;
  std::string sprite;
  float spriteX = 0.0f;
  float spriteY = 0.0f;
};

}  // namespace scene
