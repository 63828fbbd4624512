/*
 * Maps BodyData's members to the fields of a "body.bytes" row for the shared table reader and
 * writer.
 */
#include "scene/BodyData.h"

#include <array>

namespace scene {

namespace {
using R = BodyData;
using namespace field;
// Array order is byte order; the smallest row is 2+4+2+4+4 = 16 bytes.
constexpr std::array<TableField<R>, 5> kFields = {{
    String("id", &R::id),
    Int32("typeId", &R::typeId),
    String("sprite", &R::sprite),
    Float32("spriteX", &R::spriteX),
    Float32("spriteY", &R::spriteY),
}};
}  // namespace

const TableLayout<BodyData>& BodyData::Layout() {
  static const TableLayout<BodyData> layout{"body.bytes", kFields};
  return layout;
}

}  // namespace scene
