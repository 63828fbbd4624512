// The trash can: real drops just above and just below the swallow line, the wobble on the
// test clock around the can's own scale and facing, and a restarted wobble.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/framework/TrashcanItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::TrashcanItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

class TrashcanItemTest : public itemtest::ItemBaseTest {
 protected:
  TrashcanItem* MakeBin(bool withMouth = true) {
    ModelSpec spec;
    spec.colliderSize = {1.2f, 1.0f};
    if (withMouth) spec.children = {"DestroyPoint"};
    auto* bin = Place<TrashcanItem>(MakeKind("bin", [](scene::ItemData& k) { k.canTouch = true; }), 0.0f, 0.0f, spec);
    if (withMouth) bin->model->FindChild("DestroyPoint")->SetLocalPosition({0.0f, 0.5f, 0.0f});
    return bin;
  }
  BaseItem* MakePeel() {
    return Place(MakeKind("peel", [](scene::ItemData& k) { k.canDrag = k.canDestroy = true; }), 3.0f, 0.0f);
  }
  // Carries the item until its root rests at world (x, y), then holds it there.
  void CarryTo(BaseItem* item, float x, float y) {
    DragTo(item, x, y);
    const engine::Vector3 at = item->GetPosition();
    Move(x + (x - at.x), y + (y - at.y));
    Frames(30);
  }
};

TEST_F(TrashcanItemTest, ADropAtMostHalfAUnitBelowTheMouthIsSwallowedAndLowerItIsNot) {
  struct Case {
    float belowMouth;
    bool swallowed;
  };
  for (const Case& c : std::vector<Case>{{0.48f, true}, {0.55f, false}}) {
    SCOPED_TRACE(c.belowMouth);
    TrashcanItem* bin = MakeBin();
    BaseItem* peel = MakePeel();
    engine::Ref<BaseItem> peelRef(peel);
    const float mouthY = bin->GetDestroyPoint()->GetPosition().y;
    CarryTo(peel, 0.1f, mouthY - c.belowMouth);
    ASSERT_NEAR(peel->GetPosition().y, mouthY - c.belowMouth, 0.005f);
    coretest::LogCapture log;
    Up();
    EXPECT_EQ(peel->isDestroy, c.swallowed);
    EXPECT_EQ(peel->parentItem.Get() == bin, c.swallowed);
    EXPECT_EQ(bin->anim == TrashcanItem::Anim::Shake, false);
    Frames(25);
    // The swallow ends with the wobble and the swallow sound.
    EXPECT_EQ(bin->anim == TrashcanItem::Anim::Shake, c.swallowed);
    EXPECT_EQ(Played("sound_destroy_1"), c.swallowed);
    // The swallow says what went where.
    EXPECT_EQ(log.Contains("物件peel " + std::to_string(peel->archiveData->index) + "被bin销毁"), c.swallowed);
    scene::Scene::Instance().items.clear();
    if (peelRef) peelRef->DestroySelf();
    bin->DestroySelf();
    Frames(30);
    engine::Audio::ClearPlayedSounds();
  }
}

TEST_F(TrashcanItemTest, WithoutAMouthTheCanMeasuresFromItsModelAndSaysWhatIsMissing) {
  TrashcanItem* bin = MakeBin(false);
  EXPECT_TRUE(log.Contains("物件bin 未配置DestroyPoint"));
  EXPECT_EQ(bin->GetDestroyPoint(), bin->model.Get());
  BaseItem* peel = MakePeel();
  const float modelY = bin->model->GetPosition().y;
  peel->SetPosition(0.0f, modelY - 0.49f);
  EXPECT_TRUE(bin->CanDestroyItem(peel));
  peel->SetPosition(0.0f, modelY - 0.51f);
  EXPECT_FALSE(bin->CanDestroyItem(peel));
  EXPECT_FALSE(bin->CanDestroyItem(nullptr));
}

TEST_F(TrashcanItemTest, TheWobbleStretchesAroundTheCansOwnScaleAndFacingAndRestartsOnEachSwallow) {
  struct Case {
    float scale;
    int32_t dirX;
  };
  for (const Case& c : std::vector<Case>{{1.0f, 1}, {1.2f, -1}}) {
    SCOPED_TRACE(c.scale * static_cast<float>(c.dirX));
    TrashcanItem* bin = MakeBin();
    bin->archiveData->dirX = c.dirX;
    bin->SetLocalScale(c.scale, c.scale, 1.0f);
    const float restX = bin->GetLocalScale().x;
    ASSERT_NEAR(restX, c.scale * static_cast<float>(c.dirX), 1e-6f);
    auto expectScale = [&](float sx, float sy) {
      EXPECT_NEAR(bin->GetLocalScale().x, restX * sx, 2e-3f);
      EXPECT_NEAR(bin->GetLocalScale().y, c.scale * sy, 2e-3f);
    };
    bin->PlayDestroyShakeAnim();
    Frames(3);
    expectScale(1.05f, 0.95f);
    Frames(3);
    expectScale(1.1f, 0.9f);
    // A second swallow at the widest point starts the wobble again from the rest scale.
    bin->PlayDestroyShakeAnim();
    Frames(3);
    expectScale(1.05f, 0.95f);
    Frames(6);
    expectScale(1.05f, 0.95f);
    Frames(4);
    EXPECT_EQ(bin->anim, TrashcanItem::Anim::Static);
    expectScale(1.0f, 1.0f);
    bin->DestroySelf();
    Frames(1);
  }
}

}  // namespace
