/*
 * Ties the columns of "tops.bytes" to TopsData members: the id, then a sprite name with its x and
 * y for each of six garment pieces.
 */
#include "scene/TopsData.h"

#include <array>

namespace scene {

namespace {
using R = TopsData;
using namespace field;
// The size is one id plus six groups of three; a new column needs both an entry and a larger size.
constexpr std::array<TableField<R>, 19> kFields = {{
    Int32("id", &R::id),
    String("topsSprite", &R::topsSprite),
    Float32("topsX", &R::topsX),
    Float32("topsY", &R::topsY),
    String("topsBackSprite", &R::topsBackSprite),
    Float32("topsBackX", &R::topsBackX),
    Float32("topsBackY", &R::topsBackY),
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

const TableLayout<TopsData>& TopsData::Layout() {
  // Built on the first call; the returned reference stays valid for the rest of the run.
  static const TableLayout<TopsData> layout{"tops.bytes", kFields};
  return layout;
}

}  // namespace scene
