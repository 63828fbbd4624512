#pragma once
// One row of "compose.bytes": the item kinds id1 and id2 combine into id3.
#include <string>

#include "scene/ConfigTable.h"

namespace scene {

class ComposeData {
 public:
  static const TableLayout<ComposeData>& Layout();

  std::string id1;
  std::string id2;
  std::string id3;
};

}  // namespace scene
