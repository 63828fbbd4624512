/*
 * Binds the seven columns of "shoes.bytes" to ShoesData members, in a layout built once and shared
 * by later calls.
 */
#include "scene/ShoesData.h"

#include <array>

namespace scene {

namespace {
using R = ShoesData;
using namespace field;
// The size grows with the list: an eighth entry alone would not compile.
constexpr std::array<TableField<R>, 7> kFields = {{
    Int32("id", &R::id),
    String("leftSprite", &R::leftSprite),
    Float32("leftX", &R::leftX),
    Float32("leftY", &R::leftY),
    String("rightSprite", &R::rightSprite),
    Float32("rightX", &R::rightX),
    Float32("rightY", &R::rightY),
}};
}  // namespace

const TableLayout<ShoesData>& ShoesData::Layout() {
  static const TableLayout<ShoesData> layout{"shoes.bytes", kFields};
  return layout;
}

}  // namespace scene
