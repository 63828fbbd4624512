/*
 * Maps the three ids of ComposeData to a "compose.bytes" row for the shared table code.
 */
#include "scene/ComposeData.h"

#include <array>

namespace scene {

namespace {
using R = ComposeData;
using namespace field;
// Array order is byte order, so reordering entries changes the format.
constexpr std::array<TableField<R>, 3> kFields = {{
    String("id1", &R::id1),
    String("id2", &R::id2),
    String("id3", &R::id3),
}};
}  // namespace

const TableLayout<ComposeData>& ComposeData::Layout() {
  static const TableLayout<ComposeData> layout{"compose.bytes", kFields};
  return layout;
}

}  // namespace scene
