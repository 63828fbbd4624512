// The toilet, the lidded bin, the tissue boxes and the towel: real drops at the swallow
// lines, the toilet's squash of its model, the bin's tap sounds, tissues up to the limit,
// and the towel's looks on and off its holders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/home/ClosestoolItem.h"
#include "items/home/TissueBoxItem.h"
#include "items/home/TowelItem.h"
#include "items/home/TrashcanBItem.h"
#include "scene/SceneModel.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::ClosestoolItem;
using items::TissueBoxBItem;
using items::TowelItem;
using items::TrashcanBItem;

// Drives the bathroom items with real taps, drags and drops, then reads back their state,
// colliders, sounds and saved records. MakeBowl builds the one model that both the toilet and the
// lidded bin use, opened or closed through its saved state, and DropBelowMouth carries a fresh
// peel to a height measured from the mouth and reports whether it was taken. AddTissueKind must
// run before a tissue box is used, since the box creates its tissues by kind id. The towel cases
// extend this fixture further down.
class BathroomItemsTest : public hometest::HomeItemTest {
 protected:
  // A bowl whose mouth ("DestroyPoint") is half a unit above the model, with lid pictures
  // that give it a taller shape open than closed.
  template <class T>
  T* MakeBowl(const std::string& id, int32_t saved = 0, std::vector<std::string> tapSounds = {"sound_btn_1"}) {
    auto kind = MakeKind(id, [&](scene::ItemData& k) { k.quicklyClickSound = tapSounds; });
    ModelSpec spec;
    // The authored box is 2.0 high, the open lid's 1.6 and the closed lid's 1.0, so the collider's
    // height tells which of the three it holds.
    spec.colliderSize = {1.2f, 2.0f};
    spec.children = {"DestroyPoint", "Open", "Close"};
    return Make<T>(
        kind, 0.0f, 0.0f, spec,
        [](engine::Node* root) {
          engine::Node* model = root->FindChild("Model");
          model->FindChild("DestroyPoint")->SetLocalPosition({0.0f, 0.5f, 0.0f});
          engine::Node* open = model->FindChild("Open");
          open->SetLocalPosition({0.0f, 0.4f, 0.0f});
          itemtest::AddSizedBox(open, {1.2f, 1.6f});
          open->SetActive(false);
          itemtest::AddSizedBox(model->FindChild("Close"), {1.2f, 1.0f});
        },
        Record(kind, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
  }
  // The peel starts three units to the side, clear of a bowl at the origin, and can be both
  // dragged and destroyed.
  BaseItem* MakePeel() { return MakeDraggable("peel", 3.0f, 0.0f, [](scene::ItemData& k) { k.canDestroy = true; }); }
  // Drops a peel `belowMouth` under the bowl's mouth; whether the bowl took it.
  bool DropBelowMouth(BaseItem* bowl, float belowMouth) {
    BaseItem* peel = MakePeel();
    const float mouthY = bowl->GetDestroyPoint()->GetPosition().y;
    // A negative distance places the peel above the mouth.
    CarryTo(peel, 0.1f, mouthY - belowMouth);
    Up();
    // The verdict is read straight after the release, before another frame runs: the peel must be
    // marked for destruction and also belong to this very bowl.
    return peel->isDestroy && peel->parentItem.Get() == bowl;
  }
  // Tissue kinds the scene can create.
  void AddTissueKind() {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(itemtest::AddLoadedModel("tissue_a", itemtest::ModelSpec{}));
    scene::SceneModel::Instance().itemConfig.push_back(MakeKind("tissue", [](scene::ItemData& k) {
      k.model = "tissue_a";
      k.canDrag = true;
    }));
  }
};

TEST_F(BathroomItemsTest, TheToiletSwallowsOnlyOpenAndAtMostHalfAUnitBelowItsMouth) {
  struct Case {
    bool open;
    float belowMouth;
    bool swallowed;
  };
  // At 0.2 below the mouth the height would be accepted, so the closed lid is what refuses the
  // peel. The other two rows stand on either side of the half-unit line with the lid open.
  for (const Case& c : {Case{false, 0.2f, false}, Case{true, 0.48f, true}, Case{true, 0.55f, false}}) {
    SCOPED_TRACE(c.belowMouth);
    auto* toilet = MakeBowl<ClosestoolItem>("toilet", c.open ? 1 : 0);
    EXPECT_EQ(DropBelowMouth(toilet, c.belowMouth), c.swallowed);
    // The swallow sound comes at the end of the swallow, some frames after the peel was taken.
    Frames(25);
    EXPECT_EQ(Played("sound_destroy_1"), c.swallowed);
    // The list is emptied and the sounds are cleared between rows, so that a row does not see the
    // items or the swallow sound of the one before.
    scene::Scene::Instance().items.clear();
    toilet->DestroySelf();
    Frames(60);
    engine::Audio::ClearPlayedSounds();
  }
}

TEST_F(BathroomItemsTest, TheToiletsLidTogglesWithItsOwnSoundAndItsSquashScalesTheModelOnly) {
  auto* toilet = MakeBowl<ClosestoolItem>("toilet");
  // Saved closed: as authored.
  EXPECT_EQ(toilet->coll->GetSize(), engine::Vector2(1.2f, 2.0f));
  Tap(toilet);
  EXPECT_EQ(toilet->state, ClosestoolItem::State::Open);
  EXPECT_TRUE(Played("sound_closestool_open_close"));
  // The tap sound configured for the kind gives way to the toilet's own lid sound.
  EXPECT_FALSE(Played("sound_btn_1"));
  EXPECT_TRUE(toilet->model->FindChild("Open")->IsActiveSelf());
  EXPECT_FALSE(toilet->model->FindChild("Close")->IsActiveSelf());
  EXPECT_EQ(toilet->coll->GetSize(), engine::Vector2(1.2f, 1.6f));
  // The Open node sits 0.4 up in the model and its box has no offset of its own, so 0.4 is the
  // node's place carried over to the collider.
  EXPECT_NEAR(toilet->coll->GetOffset().y, 0.4f, 1e-4f);
  EXPECT_EQ(Packed(toilet)["33"], 1);

  toilet->PlayDestroyShakeAnim();
  Frames(6);
  // Six frames in, the squash is at its widest: a tenth wider and a tenth lower.
  EXPECT_NEAR(toilet->model->GetLocalScale().x, 1.1f, 0.01f);
  EXPECT_NEAR(toilet->model->GetLocalScale().y, 0.9f, 0.01f);
  // The item's root keeps its scale because the squash works on the model beneath it.
  EXPECT_EQ(toilet->GetLocalScale().x, 1.0f);
  Frames(10);
  EXPECT_EQ(toilet->model->GetLocalScale().x, 1.0f);
  EXPECT_EQ(toilet->anim, items::TrashcanItem::Anim::Static);
  Frames(10);
  Tap(toilet);
  EXPECT_EQ(Packed(toilet)["33"], 0);
  // Closing by tap copies the closed lid's 1.0 high box. It does not bring back the authored 2.0,
  // which lasts just until the first toggle.
  EXPECT_EQ(toilet->coll->GetSize(), engine::Vector2(1.2f, 1.0f));
}

TEST_F(BathroomItemsTest, TheLiddedBinSwallowsOnlyOpenAndAtOrAboveItsMouthWithoutAWobble) {
  auto* bin = MakeBowl<TrashcanBItem>("bin", 1);
  // A drop 0.05 below the mouth, well within what the toilet accepts, is already too low for this
  // bin.
  EXPECT_FALSE(DropBelowMouth(bin, 0.05f));
  Frames(60);
  EXPECT_TRUE(DropBelowMouth(bin, -0.05f));
  // The scales are compared on each of 40 frames, since a wobble ends at rest and a single look
  // afterwards would miss it.
  for (int32_t i = 0; i < 40; ++i) {
    Frames(1);
    EXPECT_EQ(bin->GetLocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bin->model->GetLocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  }
  EXPECT_TRUE(Played("sound_destroy_1"));
  auto* closed = MakeBowl<TrashcanBItem>("bin");
  BaseItem* peel = MakePeel();
  // The peel is 0.2 above the mouth, so its height is no reason to refuse it and the closed lid
  // decides. The bin is asked directly because the open one stands at the same spot and could take
  // a real drop.
  peel->SetPosition(0.0f, closed->GetDestroyPoint()->GetPosition().y + 0.2f);
  EXPECT_FALSE(closed->CanDestroyItem(peel));
}

TEST_F(BathroomItemsTest, TheLiddedBinPlaysItsOpenAndCloseSoundsOnlyWhenItHasTwo) {
  struct Case {
    std::vector<std::string> sounds;
    std::vector<std::string> played;
  };
  // The second list gives the sound expected for the opening tap and then for the closing tap,
  // with an empty name for silence. One sound or three are not an open and close pair, so those
  // bins stay silent.
  const std::vector<Case> cases = {
      {{"sound_cabinet_open", "sound_cabinet_close"}, {"sound_cabinet_open", "sound_cabinet_close"}},
      {{"sound_cabinet_open"}, {"", ""}},
      {{"sound_cabinet_open", "sound_cabinet_close", "sound_btn_reset"}, {"", ""}},
  };
  for (const Case& c : cases) {
    auto* bin = MakeBowl<TrashcanBItem>("bin", 0, c.sounds);
    for (int32_t step = 0; step < 2; ++step) {
      engine::Audio::ClearPlayedSounds();
      Tap(bin);
      int32_t total = 0;
      // Counting every configured sound catches a wrong one played alongside or instead of the
      // expected one.
      for (const std::string& s : c.sounds) total += PlayedCount(s);
      EXPECT_EQ(total, c.played[step].empty() ? 0 : 1) << c.sounds.size() << " " << step;
      if (!c.played[step].empty()) {
        EXPECT_TRUE(Played(c.played[step]));
      }
      Frames(10);
    }
    // Two taps open and close the lid, so the bin ends as it began.
    EXPECT_EQ(Packed(bin)["33"], 0);
    EXPECT_FALSE(bin->model->FindChild("Open")->IsActiveSelf());
    Forget(bin);
  }
}

TEST_F(BathroomItemsTest, ThePopUpBoxGivesTissuesUpToItsLimitAndAnotherOnceOneIsGone) {
  AddTissueKind();
  RegisterEffect("efc_explode_1");
  ModelSpec spec;
  spec.children = {"CreatePoint", "Tissue"};
  auto* box = Make<TissueBoxBItem>(MakeKind("tissues", [](scene::ItemData& k) {
                                     k.createIds = {"tissue"};
                                     k.createAmount = 2;
                                   }),
                                   0.0f, 0.0f, spec, [](engine::Node* root) {
                                     root->Find("Model/CreatePoint")->SetLocalPosition({0.0f, 0.6f, 0.0f});
                                   });
  engine::Node* tissue = box->tissue.Get();
  EXPECT_TRUE(tissue->IsActiveSelf());
  Tap(box);
  ASSERT_EQ(box->archiveData->createIndexs.size(), 1u);
  // The box remembers its tissues by scene index, so the item itself is looked up through the
  // scene.
  BaseItem* first = scene::Scene::Instance().GetItem(box->archiveData->createIndexs.front());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itemData()->id, "tissue");
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  // One of two tissues is out, so the box still shows one ready to pull; at the limit below the
  // picture goes away.
  EXPECT_TRUE(tissue->IsActiveSelf());
  Frames(10);
  Tap(box);
  EXPECT_EQ(box->archiveData->createIndexs.size(), 2u);
  EXPECT_FALSE(tissue->IsActiveSelf());
  Frames(10);
  // A third tap at the limit must neither create a tissue nor add an index.
  Tap(box);
  EXPECT_EQ(box->archiveData->createIndexs.size(), 2u);
  Seconds(2.5f);
  // The burst lasts two seconds.
  EXPECT_EQ(EffectsShown("efc_explode_1"), 0);
  scene::Scene::Instance().RemoveItem(first, true);
  // By the next frame the box has struck the removed tissue off its list, which brings the picture
  // back and makes room for one more.
  Frames(1);
  EXPECT_EQ(box->archiveData->createIndexs.size(), 1u);
  EXPECT_TRUE(tissue->IsActiveSelf());
  Tap(box);
  EXPECT_EQ(box->archiveData->createIndexs.size(), 2u);
}

TEST_F(BathroomItemsTest, ThePlainTissueBoxRustlesWhenItsTissueIsTakenAndOffersTheNext) {
  AddTissueKind();
  ModelSpec spec;
  spec.children = {"CreatePoint", "Platform"};
  auto* box = Make<items::TissueBoxItem>(MakeKind("tissue_box", [](scene::ItemData& k) {
                                           k.createIds = {"tissue"};
                                           k.createAmount = 3;
                                           k.canPlaceTypes = {6666};
                                         }),
                                         0.0f, 0.0f, spec, [](engine::Node* root) {
                                           itemtest::AddSizedBox(root->Find("Model/Platform"), {0.8f, 0.1f});
                                         });
  // The reset puts the first tissue on the box, where it waits as a child item.
  box->ResetState();
  ASSERT_EQ(box->childItems.size(), 1u);
  BaseItem* taken = box->childItems.front().Get();
  Down(taken, taken->GetPosition().x, taken->GetPosition().y);
  EXPECT_TRUE(Played("sound_paper"));
  // The count alone cannot show the change, because a new tissue takes the old one's place as soon
  // as the finger lifts it; the comparison with the taken item does.
  EXPECT_EQ(box->childItems.size(), 1u);
  EXPECT_NE(box->childItems.front().Get(), taken);
  Up();
}

// Adds a towel with three looks and the places to put it. The looks have boxes of different sizes,
// so the collider reveals which one is in force, and MakeHolder makes either a true holder or,
// with another item type, an ordinary surface.
class TowelTest : public BathroomItemsTest {
 protected:
  TowelItem* MakeTowel(float x) {
    ModelSpec spec;
    spec.colliderSize = {0.6f, 0.3f};
    spec.children = {"State1", "State2/Back", "State3/Back", "Platform"};
    auto* towel = Make<TowelItem>(MakeKind("towel", [](scene::ItemData& k) {
                                    k.canDrag = true;
                                    k.placeType = 1;
                                    k.canPlaceTypes = {6666};
                                  }),
                                  x, 0.0f, spec, [](engine::Node* root) {
                                    engine::Node* model = root->FindChild("Model");
                                    itemtest::AddSizedBox(model->FindChild("State1"), {0.6f, 0.3f});
                                    itemtest::AddSizedBox(model->FindChild("State2"), {0.4f, 0.9f}, {0.0f, -0.3f});
                                    itemtest::AddSizedBox(model->FindChild("State3"), {0.5f, 0.7f}, {0.0f, -0.2f});
                                    // The towel starts flat: State1 and the platform are on, and
                                    // the two hanging looks are off.
                                    model->FindChild("State2")->SetActive(false);
                                    model->FindChild("State3")->SetActive(false);
                                    itemtest::AddSizedBox(model->FindChild("Platform"), {0.5f, 0.1f});
                                  });
    // Dragging through the real engine needs the kinematic body, and it is added here once the
    // item has been made.
    towel->GetNode()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    return towel;
  }
  // A towel holder (item type 10) with a hanging bar, or any other place to put a towel.
  BaseItem* MakeHolder(const std::string& id, float x, const std::string& params, int32_t type = 10) {
    ModelSpec spec;
    spec.colliderSize = {1.0f, 0.2f};
    spec.children = {"Platform", "Back"};
    auto* holder = Make<BaseItem>(MakeKind(id, [&](scene::ItemData& k) {
                                    k.type = type;
                                    k.scriptParams = params;
                                    k.canPlaceTypes = {6666};
                                  }),
                                  x, 0.0f, spec, [](engine::Node* root) {
                                    itemtest::AddSizedBox(root->Find("Model/Platform"), {1.0f, 0.1f});
                                  });
    return holder;
  }
  static std::string Look(TowelItem* towel) {
    // The names of the active looks are joined, so two looks shown at once give "State1State2" and
    // fail the comparison instead of passing on the first.
    std::string out;
    for (const char* look : {"State1", "State2", "State3"}) {
      if (towel->model->FindChild(look)->IsActiveSelf()) out += look;
    }
    return out;
  }
};

TEST_F(TowelTest, TheTowelsLookFollowsWhereItHangsAndPickingItUpFlattensIt) {
  struct Case {
    std::string holder;
    std::string params;
    int32_t type;
    std::string look;
    bool platforms;
  };
  // On a holder the setting "2" picks State2 and an empty one picks State3. The shelf has the same
  // "2" but another item type, so the towel lies flat there and keeps its platform.
  const std::vector<Case> cases = {
      {"rail", "2", 10, "State2", false},
      {"hook", "", 10, "State3", false},
      {"shelf", "2", 0, "State1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    TowelItem* towel = MakeTowel(0.0f);
    BaseItem* holder = MakeHolder(c.holder, 4.0f, c.params, c.type);
    ASSERT_TRUE(holder->AttachItem(towel, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
    // The towel was attached directly, without a drag, so the reset is what makes it choose its
    // look from its new parent.
    towel->ResetState();
    EXPECT_EQ(Look(towel), c.look);
    EXPECT_EQ(towel->model->FindChild("Platform")->IsActiveSelf(), c.platforms);
    if (c.look != "State1") {
      ASSERT_TRUE(towel->back);
      // The hanging back part is placed by the holder's depth and back thickness plus a small gap,
      // not by the towel's own depth.
      EXPECT_NEAR(towel->back->GetPosition().z,
                  holder->GetPosition().z + holder->depthSystem->backThickness + TowelItem::BACK_GAP, 1e-6f);
      EXPECT_EQ(towel->coll->GetSize(), c.look == "State2" ? engine::Vector2(0.4f, 0.9f) : engine::Vector2(0.5f, 0.7f));
    }
    Down(towel, towel->GetPosition().x, towel->GetPosition().y);
    // The touch alone flattens the towel and restores its platform and flat box, before the finger
    // has moved.
    EXPECT_EQ(Look(towel), "State1");
    EXPECT_TRUE(towel->model->FindChild("Platform")->IsActiveSelf());
    EXPECT_EQ(towel->coll->GetSize(), engine::Vector2(0.6f, 0.3f));
    Up();
    Frames(60);
    Forget(towel);
    Forget(holder);
  }
}

TEST_F(TowelTest, AHangingTowelTakesNothingAndATowelHoldingSomethingDoesNotHang) {
  TowelItem* towel = MakeTowel(0.0f);
  BaseItem* rail = MakeHolder("rail", 4.0f, "2");
  BaseItem* soap = MakeThing("soap", 8.0f, 0.0f);
  // An empty, unattached towel may do either: take a thing or go on the rail. Each choice then
  // rules out the other.
  EXPECT_TRUE(towel->CanPlaceItem(soap));
  EXPECT_TRUE(towel->CanPlaceOnItem(rail));
  ASSERT_TRUE(towel->AttachItem(soap, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
  BaseItem* sponge = MakeThing("sponge", 9.0f, 0.0f);
  // With the soap on it, the towel has no room for a second thing.
  EXPECT_FALSE(towel->CanPlaceItem(sponge));
  EXPECT_FALSE(towel->CanPlaceOnItem(rail));
  BaseItem* shelf = MakeHolder("shelf", 12.0f, "", 0);
  // The ban on a loaded towel concerns holders; an ordinary shelf still accepts it with the soap
  // on top.
  EXPECT_TRUE(towel->CanPlaceOnItem(shelf));

  TowelItem* hanging = MakeTowel(16.0f);
  ASSERT_TRUE(rail->AttachItem(hanging, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
  // The state is worked out from the parent, so it is refreshed after the direct attach; the
  // rail's "2" then gives State2.
  hanging->CheckState();
  EXPECT_EQ(hanging->state, TowelItem::State::State2);
  // This towel carries nothing, so it is the hanging that makes it refuse the sponge.
  EXPECT_FALSE(hanging->CanPlaceItem(sponge));
}

}  // namespace
