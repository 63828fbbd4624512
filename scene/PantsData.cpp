/*
 * Binds the columns of the trousers table to the members of PantsData, as one constant field list
 * wrapped in a shared layout.
 */
#include "scene/PantsData.h"

#include <array>

namespace scene {

namespace {
using R = PantsData;
using namespace field;
// The size is the id plus six sprites with an x and a y each: 1 + 6 × 3 = 19. A new column must
// raise it, since surplus initialisers do not compile.
constexpr std::array<TableField<R>, 19> kFields = {{
    Int32("id", &R::id),
    String("pantsSprite", &R::pantsSprite),
    Float32("pantsX", &R::pantsX),
    Float32("pantsY", &R::pantsY),
    String("pantsBackSprite", &R::pantsBackSprite),
    Float32("pantsBackX", &R::pantsBackX),
    Float32("pantsBackY", &R::pantsBackY),
    String("leftUpperSprite", &R::leftUpperSprite),
    Float32("leftUpperX", &R::leftUpperX),
    Float32("leftUpperY", &R::leftUpperY),
    String("leftLowerSprite", &R::leftLowerSprite),
    Float32("leftLowerX", &R::leftLowerX),
    Float32("leftLowerY", &R::leftLowerY),
    String("rightUpperSprite", &R::rightUpperSprite),
    Float32("rightUpperX", &R::rightUpperX),
    Float32("rightUpperY", &R::rightUpperY),
    String("rightLowerSprite", &R::rightLowerSprite),
    Float32("rightLowerX", &R::rightLowerX),
    Float32("rightLowerY", &R::rightLowerY),
}};
}  // namespace

// Built on the first call; the reference stays valid until program exit.
const TableLayout<PantsData>& PantsData::Layout() {
  static const TableLayout<PantsData> layout{"pants.bytes", kFields};
  return layout;
}

}  // namespace scene
