// The item base: set-up from the model's named nodes, facing, named points, weight, sound,
// the late update, destruction, and the demo model of the content folder.
#include <gtest/gtest.h>

#include <cmath>

#include "core/AudioManager.h"
#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "items/framework/DepthSystem.h"
#include "tests/items/framework/ItemTestSupport.h"

namespace {

using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using AttachType = BaseItem::AttachType;

// Builds small item trees in a test scene, runs set-up on them and checks the nodes, fields and
// log lines that result. A ModelSpec describes the node tree and MakeKind the item's data;
// MakeItem joins the two, while tests that must alter nodes first build the tree and call Init
// themselves. AttachItem then links items, which changes the child list, the depth lists and the
// node parents together. The log and the layer node belong to the fixture, so looped cases clear
// the log or destroy their item where an earlier case could interfere. Late updates and tracked
// references are checked after Frames has run.
class BaseItemTest : public itemtest::ItemTest {};

// The tree is built by hand rather than through MakeItem because the extra renderer, the inactive
// child and the trigger flag must be in place before Init looks at the nodes.
TEST_F(BaseItemTest, InitTakesTheModelItsColliderOffsetsAndSprites) {
  ModelSpec spec;
  spec.modelPosition = {0.25f, 0.75f, 0.0f};
  spec.children = {"Front", "Shine"};
  engine::Node* root = BuildModel("cup", spec);
  engine::Node* model = root->FindChild("Model");
  model->FindChild("Shine")->AddComponent<engine::SpriteRenderer>();
  // An inactive child proves that the sprite search does not skip hidden nodes; one that did would
  // count 1 sprite instead of 2.
  model->FindChild("Shine")->SetActive(false);
  // The collider starts as a trigger, so the later check shows that Init itself turns the flag off
  // and does not just inherit a default.
  model->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  BaseItem* item = root->AddComponent<BaseItem>();
  item->Init(BaseItem::CreateBasicData(MakeKind("cup"), 0, 0, 0, false));

  EXPECT_EQ(item->model.Get(), model);
  EXPECT_EQ(item->coll.Get(), model->GetComponent<engine::BoxCollider2D>());
  EXPECT_FALSE(item->coll->IsTrigger());
  EXPECT_EQ(model->GetLayer(), core::LayerConst::ITEM);
  // Init reads the model's local position once into the original, current and target offsets. With
  // all of them equal, the model has nowhere to move until a tilt changes the target.
  EXPECT_FLOAT_EQ(item->originalModelOffsetX, 0.25f);
  EXPECT_FLOAT_EQ(item->curModelOffsetX, 0.25f);
  EXPECT_FLOAT_EQ(item->targetModelOffsetY, 0.75f);
  // The model's own renderer and the one on an inactive child.
  EXPECT_EQ(item->sprites.size(), 2u);
  EXPECT_EQ(item->frontMask.Get(), model->FindChild("Front"));
  // The spec names no "Back" child, and a missing mask is a normal state that stays null. Code
  // that uses either mask has to test it first, as the next test does.
  EXPECT_TRUE(item->backMask.IsNull());
}

// Each mask adds 0.0005 to a base thickness of 0.001, so both together give 0.001 + 2 × 0.0005 =
// 0.002.
TEST_F(BaseItemTest, DepthThicknessAndMaskDepthsFollowTheMasks) {
  struct Case {
    std::vector<std::string> masks;
    float thickness;
  };
  const Case cases[] = {
      {{}, 0.001f},
      {{"Front"}, 0.0015f},
      {{"Back"}, 0.0015f},
      {{"Front", "Back"}, 0.002f},
  };
  for (const Case& c : cases) {
    ModelSpec spec;
    spec.children = c.masks;
    BaseItem* item = MakeItem(MakeKind("box"), spec);
    ASSERT_NE(item->depthSystem, nullptr);
    EXPECT_FLOAT_EQ(item->depthSystem->thickness, c.thickness) << c.masks.size();
    if (item->frontMask) {
      // The front mask sits at a slightly negative local z and the back mask at the same distance
      // behind. Smaller z is nearer to the viewer, so the signs must not be swapped. The shift is
      // a hundredth of the base thickness, which keeps both masks within the item's own depth.
      EXPECT_FLOAT_EQ(item->frontMask->GetLocalPosition().z, -0.00001f);
    }
    if (item->backMask) {
      EXPECT_FLOAT_EQ(item->backMask->GetLocalPosition().z, 0.00001f);
    }
  }
}

// Whether a "Platform" child counts as an area depends on the kind, not on the node tree, so the
// same three children are set up under four kinds. The list of platforms and the layers are
// checked apart, because a bed moves its area to the check layer and still lists no platform.
TEST_F(BaseItemTest, PlatformAreasAndSurfacesGoToTheirLayers) {
  struct Case {
    std::vector<int32_t> canPlaceTypes;
    int32_t placeAttachType;
    int32_t lieType;
    size_t platforms;
    int32_t areaLayer;
    int32_t surfaceLayer;
  };
  const Case cases[] = {
      // Accepted place types, surfaces under the area.
      {{6666}, 0, 0, 2, core::LayerConst::PLATFORM_CHECK_AREA, core::LayerConst::PLATFORM},
      // A place point kind keeps its surfaces on the model's layer.
      {{1}, 1, 0, 2, core::LayerConst::PLATFORM_CHECK_AREA, 0},
      // A bed: only "Platform" is an area, and it is not listed.
      {{}, 0, 1, 0, core::LayerConst::PLATFORM_CHECK_AREA, 0},
      // Neither: nothing moves.
      {{}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ModelSpec spec;
    // "Platform2" shows that further areas are found beside the first, giving a list of 2. "Shelf"
    // is the control: its name does not match, so it must stay on layer 0 for all four kinds.
    spec.children = {"Platform/Surface", "Platform2/Surface", "Shelf"};
    auto kind = MakeKind("shelf", [&](scene::ItemData& k) {
      k.canPlaceTypes = c.canPlaceTypes;
      k.placeAttachType = c.placeAttachType;
      k.lieType = c.lieType;
    });
    BaseItem* item = MakeItem(kind, spec);
    engine::Node* model = item->model.Get();
    EXPECT_EQ(item->platforms.size(), c.platforms);
    EXPECT_EQ(model->FindChild("Platform")->GetLayer(), c.areaLayer);
    EXPECT_EQ(model->Find("Platform/Surface")->GetLayer(), c.surfaceLayer);
    EXPECT_EQ(model->FindChild("Shelf")->GetLayer(), 0);
    // With two areas in the list, the platform point is the first one, "Platform", and not
    // "Platform2".
    if (c.platforms) {
      EXPECT_EQ(item->GetPlatformPoint(), model->FindChild("Platform"));
    }
  }
}

// A kind that accepts place types but has no area node is a content error. Set-up reports it with
// the kind's id and carries on with an empty platform list.
TEST_F(BaseItemTest, PlaceTypesWithoutAPlatformChildAreLogged) {
  BaseItem* item = MakeItem(MakeKind("hook", [](scene::ItemData& k) { k.canPlaceTypes = {3}; }));
  EXPECT_TRUE(item->platforms.empty());
  EXPECT_TRUE(log.Contains("物件hook未配置平台检测区域"));
  // Nothing can be placed; the platform point falls back to the model.
  EXPECT_EQ(item->GetPlatformPoint(), item->model.Get());
}

// Without a "Model" child the item's own node takes that role, so code that follows the model
// pointer still gets a node. The collider stays null, and the weight, which is taken from it, is
// 0.
TEST_F(BaseItemTest, AMissingModelIsLoggedAndTheRootStandsIn) {
  ModelSpec spec;
  spec.model = false;
  BaseItem* item = MakeItem(MakeKind("ghost"), spec);
  EXPECT_TRUE(log.Contains("物件ghost 未配置Model"));
  EXPECT_EQ(item->model.Get(), item->GetNode());
  EXPECT_TRUE(item->coll.IsNull());
  EXPECT_FLOAT_EQ(item->depthSystem->thickness, 0.001f);
  EXPECT_EQ(item->GetSitPoint(), item->GetNode());
  EXPECT_EQ(item->GetWeight(), 0.0f);
  // The frame goes on.
  Frames(2);
}

// Each getter is tried on an item that has the node and on one that lacks it. The place point is
// the odd one: it lies one level deeper, under "Platform", yet the warning names it "PlacePoint".
TEST_F(BaseItemTest, NamedPointsFallBackToTheModelWithAWarning) {
  struct Case {
    const char* name;
    const char* path;
    // The getters are held as plain function pointers, which works because the lambdas in the
    // table capture nothing.
    engine::Node* (*get)(BaseItem*);
  };
  const Case cases[] = {
      {"DestroyPoint", "DestroyPoint", [](BaseItem* i) { return i->GetDestroyPoint(); }},
      {"SitPoint", "SitPoint", [](BaseItem* i) { return i->GetSitPoint(); }},
      {"LiePoint", "LiePoint", [](BaseItem* i) { return i->GetLiePoint(); }},
      {"StackPoint", "StackPoint", [](BaseItem* i) { return i->GetStackPoint(); }},
      {"PlacePoint", "Platform/Point", [](BaseItem* i) { return i->GetPlacePoint(); }},
  };
  for (const Case& c : cases) {
    ModelSpec with;
    with.children = {c.path};
    BaseItem* present = MakeItem(MakeKind("bed"), with);
    // Clearing here limits the next check to what the getter writes, and also drops the warnings
    // of the case before, so the message expected further down must come from this round.
    log.lines.clear();
    EXPECT_EQ(c.get(present), present->model->Find(c.path)) << c.name;
    EXPECT_FALSE(log.Contains("未配置")) << c.name;

    BaseItem* missing = MakeItem(MakeKind("bed"));
    EXPECT_EQ(c.get(missing), missing->model.Get()) << c.name;
    EXPECT_TRUE(log.Contains(std::string("物件bed 未配置") + c.name)) << c.name;
  }
}

// A held item stays the frontmost of the front children, also when more are hung later.
TEST_F(BaseItemTest, AnItemTakenInHandStaysFrontmost) {
  BaseItem* doll = MakeItem(MakeKind("doll"));
  BaseItem* cup = MakeItem(MakeKind("cup"), {}, 1002);
  BaseItem* hat = MakeItem(MakeKind("hat"), {}, 1003);
  BaseItem* bag = MakeItem(MakeKind("bag"), {}, 1004);
  // The cup goes in between the other two. If the list kept plain attach order, the bag would be
  // last and so the nearest.
  ASSERT_TRUE(doll->AttachItem(hat, items::DepthType::Front, AttachType::PutHead, false));
  ASSERT_TRUE(doll->AttachItem(cup, items::DepthType::Front, AttachType::RightHandTake, false));
  ASSERT_TRUE(doll->AttachItem(bag, items::DepthType::Front, AttachType::Pack, false));
  ASSERT_EQ(doll->depthSystem->frontNodes.size(), 3u);
  // The last entry of the front list is the frontmost one. The order in the list decides the
  // depth, so the held item has to be kept at the end whenever another child is added.
  EXPECT_EQ(doll->depthSystem->frontNodes.back().Get(), cup->depthSystem.get());
  // The list order reaches the nodes' z through the sort, so the positions are compared after it
  // has run.
  doll->depthSystem->SortSelf(true);
  EXPECT_LT(cup->GetNode()->GetPosition().z, bag->GetNode()->GetPosition().z);
  EXPECT_LT(cup->GetNode()->GetPosition().z, hat->GetNode()->GetPosition().z);
}

// World scale is the product of the scales up the tree. When the parent's x turns negative, the
// child's local x must change sign too, since (-1) × (-1) gives the positive world scale that is
// checked.
TEST_F(BaseItemTest, FlippingTurnsTheItemAndKeepsItsChildrenFacingTheWorld) {
  BaseItem* parent = MakeItem(MakeKind("tray"));
  BaseItem* child = MakeItem(MakeKind("cup"), {}, 1002);
  ASSERT_TRUE(parent->AttachItem(child, items::DepthType::Front, AttachType::Pack, false));
  ASSERT_GT(child->GetNode()->GetLossyScale().x, 0.0f);

  parent->FlipHorizontal(false);
  EXPECT_EQ(parent->archiveData->dirX, -1);
  EXPECT_LT(parent->GetLocalScale().x, 0.0f);
  // The child still faces right in the world.
  EXPECT_GT(child->GetNode()->GetLossyScale().x, 0.0f);

  // Already facing back: nothing changes, not even the children's scale.
  child->GetNode()->SetLocalScale({0.5f, 1.0f, 1.0f});
  // The child's local x was set to a positive 0.5 while the parent faces back, a value that a real
  // flip would have replaced. Finding it unchanged proves that a repeated flip returns early and
  // does not mirror the children a second time.
  parent->FlipHorizontal(false);
  EXPECT_EQ(parent->archiveData->dirX, -1);
  EXPECT_FLOAT_EQ(child->GetLocalScale().x, 0.5f);

  parent->FlipHorizontal(true);
  EXPECT_EQ(parent->archiveData->dirX, 1);
  EXPECT_GT(parent->GetLocalScale().x, 0.0f);
  EXPECT_GT(child->GetNode()->GetLossyScale().x, 0.0f);
}

// The sign of x is dirX times the sign of the parent's scale, so that dirX means a direction in
// the world. For example, dirX -1 under a parent of -1 gives +2. A parent scale of 0 counts as
// positive, as in the row with dirX 1, which also gives +2.
TEST_F(BaseItemTest, TheFacingRuleChoosesTheSignOfX) {
  struct Case {
    int32_t dirX;
    float parentScaleX;
    AttachType attach;
    float expected;
  };
  const Case cases[] = {
      {1, 1.0f, AttachType::None, 2.0f},
      {-1, 1.0f, AttachType::None, -2.0f},
      {1, -1.0f, AttachType::None, -2.0f},
      {-1, -1.0f, AttachType::None, 2.0f},
      {1, 0.0f, AttachType::None, 2.0f},
      // A hand slot keeps a positive x whichever way the item and its parent face.
      {-1, 1.0f, AttachType::PutLeftHand, 2.0f},
      {1, -1.0f, AttachType::PutRightHand, 2.0f},
      {-1, -1.0f, AttachType::PutRightHand, 2.0f},
  };
  for (const Case& c : cases) {
    BaseItem* item = MakeItem(MakeKind("ball"));
    layer->SetLocalScale({c.parentScaleX, 1.0f, 1.0f});
    item->archiveData->dirX = c.dirX;
    // The attach type is written straight to the field, without a real parent item, so that the
    // sign rule is tested alone.
    item->attachType = c.attach;
    // The x passed in is negative in all rows. Just its size, 2, survives; the sign comes from the
    // rule, and y goes through as 3.
    item->SetLocalScale(engine::Vector3(-2.0f, 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(item->GetLocalScale().x, c.expected) << c.dirX << " " << c.parentScaleX;
    EXPECT_FLOAT_EQ(item->GetLocalScale().y, 3.0f);
    engine::Object::DestroyImmediate(item->GetNode());
  }
}

// Weight is the collider's area times the kind's scale: 2 × 3 × 0.5 = 3. Squaring the scale would
// give 1.5. Height is twice the model's local y, 2 × 0.6 = 1.2, and the scale of 0.5 does not
// enter into it.
TEST_F(BaseItemTest, WeightAndHeightComeFromTheModel) {
  ModelSpec spec;
  spec.colliderSize = {2.0f, 3.0f};
  spec.modelPosition = {0.0f, 0.6f, 0.0f};
  BaseItem* item = MakeItem(MakeKind("crate", [](scene::ItemData& k) { k.scale = 0.5f; }), spec);
  EXPECT_FLOAT_EQ(item->GetWeight(), 3.0f);
  EXPECT_FLOAT_EQ(item->GetHeight(), 1.2f);

  ModelSpec noCollider;
  noCollider.collider = false;
  BaseItem* plain = MakeItem(MakeKind("sheet"), noCollider);
  EXPECT_EQ(plain->GetWeight(), 0.0f);
  // Without a collider the collider switches do nothing.
  plain->SetColliderEnabled(false);
  plain->SetCollilderTriggerEnabled(true);
}

// Three levels are linked, shelf, book and bookmark, so that a switch which stopped at the direct
// children would be noticed on the bookmark.
TEST_F(BaseItemTest, ColliderSwitchesReachPlatformAreasAndChildren) {
  ModelSpec spec;
  spec.children = {"Platform/Surface"};
  BaseItem* shelf = MakeItem(MakeKind("shelf", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), spec);
  engine::Node* area = shelf->model->FindChild("Platform");
  auto* areaColl = area->AddComponent<engine::BoxCollider2D>();
  auto* surfaceColl = area->FindChild("Surface")->AddComponent<engine::BoxCollider2D>();
  BaseItem* book = MakeItem(MakeKind("book"), {}, 1002);
  BaseItem* bookmark = MakeItem(MakeKind("bookmark"), {}, 1003);
  ASSERT_TRUE(shelf->AttachItem(book, items::DepthType::Ahead, AttachType::Place, true));
  ASSERT_TRUE(book->AttachItem(bookmark, items::DepthType::Front, AttachType::Pack, true));

  shelf->SetAllCollidersEnabled(false);
  EXPECT_FALSE(shelf->coll->IsEnabled());
  EXPECT_FALSE(areaColl->IsEnabled());
  // Only the area's own colliders, not its surfaces.
  EXPECT_TRUE(surfaceColl->IsEnabled());
  EXPECT_FALSE(book->coll->IsEnabled());
  EXPECT_FALSE(bookmark->coll->IsEnabled());

  // The children's switch leaves the item it is called on alone: the shelf's collider stays off
  // from the step before while the bookmark's comes back on.
  shelf->SetChildsColliderEnabled(true);
  EXPECT_FALSE(shelf->coll->IsEnabled());
  EXPECT_TRUE(bookmark->coll->IsEnabled());

  // Platform areas and children are hidden by switching their nodes off, and the shelf's own node
  // stays active in both cases.
  shelf->SetPlatformEnabled(false);
  EXPECT_FALSE(area->IsActiveSelf());
  shelf->SetChildsVisible(false);
  EXPECT_FALSE(book->GetNode()->IsActiveSelf());
  EXPECT_TRUE(shelf->GetNode()->IsActiveSelf());
}

TEST_F(BaseItemTest, EffectLoopingAndBodyColour) {
  engine::Node* efc = engine::Node::Create("efc_sparkle");
  auto* a = efc->AddComponent<engine::ParticleSystem>();
  // The second system hangs on a nested node, because looping has to be set through the whole
  // effect and not just on its top node.
  auto* b = engine::Node::Create("Inner", efc)->AddComponent<engine::ParticleSystem>();
  a->SetLooping(false);
  b->SetLooping(false);
  a->Stop();
  b->Stop();
  // Turning the loop on also starts systems that had been stopped, as the playing check on the
  // nested one shows.
  BaseItem::SetEffectLoop(efc, true);
  EXPECT_TRUE(a->GetLooping());
  EXPECT_TRUE(b->GetLooping());
  EXPECT_TRUE(b->IsPlaying());
  BaseItem::SetEffectLoop(efc, false);
  EXPECT_FALSE(a->GetLooping());
  // A null effect is accepted and ignored, so callers need no check of their own.
  BaseItem::SetEffectLoop(nullptr, true);

  BaseItem* paint = MakeItem(MakeKind("paint", [](scene::ItemData& k) { k.bodyColor = engine::Color32(10, 20, 30, 255); }));
  EXPECT_EQ(paint->GetBodyColor(), engine::Color32(10, 20, 30, 255));
  // Dropping the kind from the record leaves no colour to read, and the getter falls back to
  // opaque white.
  paint->archiveData->itemData.reset();
  EXPECT_EQ(paint->GetBodyColor(), engine::Color32(255, 255, 255, 255));
}

// A seat or bed counts as taken by looking at the items attached to it. Each one is therefore
// asked twice, before and after an occupant is attached with the matching attach type.
TEST_F(BaseItemTest, SeatsAndBedsRefuseWhenTaken) {
  auto seat = MakeKind("chair", [](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = 1;
  });
  auto bench = MakeKind("bench", [](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = 2;
  });
  auto bed = MakeKind("bed", [](scene::ItemData& k) { k.lieType = 1; });
  ModelSpec spec;
  spec.children = {"SitPoint", "LiePoint", "Platform"};
  BaseItem* chair = MakeItem(seat, spec, 1);
  BaseItem* wideBench = MakeItem(bench, spec, 2);
  BaseItem* bedItem = MakeItem(bed, spec, 3);
  EXPECT_TRUE(chair->CanSit(nullptr));
  EXPECT_TRUE(bedItem->CanLie());

  chair->AttachItem(MakeItem(MakeKind("doll"), {}, 4), items::DepthType::Front, AttachType::Sit, true);
  wideBench->AttachItem(MakeItem(MakeKind("doll"), {}, 5), items::DepthType::Front, AttachType::Sit, true);
  // Only characters lie down.
  auto sleeper = MakeKind("doll", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::CHARACTER; });
  bedItem->AttachItem(MakeItem(sleeper, {}, 6), items::DepthType::Front, AttachType::LieLeft, true);
  EXPECT_FALSE(chair->CanSit(nullptr));
  // Sit type 2 seats any number.
  EXPECT_TRUE(wideBench->CanSit(nullptr));
  EXPECT_FALSE(bedItem->CanLie());
  // Sitting hangs the occupant under the "SitPoint" node rather than directly under the model.
  EXPECT_EQ(chair->childItems[0]->GetNode()->GetParent(), chair->model->FindChild("SitPoint"));
}

// Being eaten does not call the scene directly; the item sends an event that carries its id. The
// id 4000000001 is above the signed 32-bit limit of 2147483647, so a signed conversion on the way
// would turn it negative and fail the test.
TEST_F(BaseItemTest, AnEatenItemAsksTheSceneToRemoveIt) {
  struct Listener : core::Trackable {
    void OnRemove(const core::BaseEvent& evt) {
      // The listener reads the parameter as an unsigned number, so the sender has to store it with
      // that type.
      EXPECT_TRUE(evt.Parameters().IsUInt());
      removed.push_back(evt.Parameters().AsUInt());
    }
    std::vector<uint32_t> removed;
  } listener;
  core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM, core::MakeHandler(&listener, &Listener::OnRemove));
  BaseItem* apple = MakeItem(MakeKind("apple"), {}, 4000000001u);
  apple->BeEaten(nullptr);
  ASSERT_EQ(listener.removed.size(), 1u);
  EXPECT_EQ(listener.removed[0], 4000000001u);
}

TEST_F(BaseItemTest, ClickSoundsAreOneShotsAndTheDragSoundLoopsOnTheItemsPlayer) {
  MakeMainCamera();
  core::AudioManager::Instance();
  // The record of sounds is cleared after the audio manager exists, so the count of 3 below covers
  // just the three calls on the ball.
  engine::Audio::ClearPlayedSounds();
  auto kind = MakeKind("ball", [](scene::ItemData& k) {
    k.clickSound = {"sound_btn_1"};
    k.quicklyClickSound = {"sound_eat"};
    k.dragSound = {"sound_drag"};
  });
  BaseItem* ball = MakeItem(kind);
  ball->PlayClickSound();
  ball->PlayQuicklyClickSound();
  ball->PlayDragSound();
  auto played = engine::Audio::GetPlayedSounds();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].clip, "sound_btn_1");
  EXPECT_FALSE(played[0].loop);
  EXPECT_EQ(played[1].clip, "sound_eat");
  EXPECT_EQ(played[2].clip, "sound_drag");
  EXPECT_TRUE(played[2].loop);
  // The drag sound keeps a handle on the item because it loops until someone stops it; without the
  // handle there would be nothing to stop it by.
  ASSERT_TRUE(ball->audioPlayer);
  EXPECT_TRUE(ball->audioPlayer.IsPlaying());

  // Stopping has to do two things: empty the item's handle and mark the player as not in use, so
  // that another sound can take it.
  ball->StopDragSound();
  EXPECT_FALSE(ball->audioPlayer);
  EXPECT_EQ(core::AudioManager::Instance().GetAudioPlayerAt(0)->inUse, false);

  // A kind without sounds plays nothing.
  engine::Audio::ClearPlayedSounds();
  BaseItem* quiet = MakeItem(MakeKind("quiet"));
  quiet->PlayClickSound();
  quiet->PlayDragSound();
  // An empty clip name is refused even when looping is asked for, so no player is started for it.
  quiet->PlayAudio("", true);
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
}

// A looping sound never ends by itself. If destruction did not release the player, it would stay
// in use after its item is gone.
TEST_F(BaseItemTest, DestroyingAnItemGivesBackItsSoundPlayer) {
  MakeMainCamera();
  BaseItem* ball = MakeItem(MakeKind("ball"));
  ball->PlayAudio("sound_drag", true);
  ASSERT_EQ(core::AudioManager::Instance().GetAudioPlayerCount(), 1);
  ball->DestroySelf();
  Frames(1);
  EXPECT_FALSE(core::AudioManager::Instance().GetAudioPlayerAt(0)->inUse);
}

// Records the hook calls of the late update.
class CountingItem : public BaseItem {
 public:
  // The base step is replaced, not extended, so the counter shows just how often the late update
  // reaches this hook.
  void LatedUpdateDrag() override { ++dragSteps; }
  int32_t dragSteps = 0;
};

// The loose item has the component but never went through Init, so it holds no record and its late
// update stops before the drag step. The placed one counts one step per frame, 3 in 3 frames.
TEST_F(BaseItemTest, TheLateUpdateRunsOnlyWithARecord) {
  engine::Node* root = BuildModel("loose", {});
  auto* loose = root->AddComponent<CountingItem>();
  auto* placed = MakeItem<CountingItem>(MakeKind("placed"));
  Frames(3);
  EXPECT_EQ(loose->dragSteps, 0);
  EXPECT_EQ(placed->dragSteps, 3);
}

TEST_F(BaseItemTest, ADestroyedChildLeavesNoReferenceBehind) {
  BaseItem* table = MakeItem(MakeKind("table", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }),
                             ModelSpec{true, true, {2, 1}, {0, 0.5f, 0}, {"Platform/Surface"}});
  BaseItem* cup = MakeItem(MakeKind("cup"), {}, 1002);
  BaseItem* plate = MakeItem(MakeKind("plate"), {}, 1003);
  ASSERT_TRUE(table->AttachItem(cup, items::DepthType::Ahead, AttachType::Place, true));
  ASSERT_TRUE(table->AttachItem(plate, items::DepthType::Ahead, AttachType::Place, true));
  EXPECT_EQ(cup->GetNode()->GetParent(), table->model->FindChild("Platform"));
  EXPECT_EQ(cup->parentItem.Get(), table);
  EXPECT_EQ(cup->archiveData->mapId, table->archiveData->mapId);
  // A contact kept by another item.
  plate->itemColls.emplace_back(cup->coll.Get(), cup);

  // The child list and the depth list shrink at once, before a frame runs, so code that walks them
  // right after the call no longer meets the cup.
  cup->DestroySelf();
  EXPECT_EQ(table->childItems.size(), 1u);
  EXPECT_EQ(table->depthSystem->aheadNodes.size(), 1u);
  Frames(1);
  // The contact entry itself remains, and just its references read null. Code that loops over
  // contacts must test them before use.
  EXPECT_TRUE(plate->itemColls[0].item.IsNull());
  EXPECT_TRUE(plate->itemColls[0].coll.IsNull());
  // Packing the table now names only the plate.
  nlohmann::ordered_json obj;
  table->PackData(obj);
  EXPECT_EQ(obj.value("10", std::string()), "1003,1");
}

// Set-up runs here on a prefab from the content folder instead of a tree built in code, so
// renaming or moving a node in that prefab can break this test.
TEST_F(BaseItemTest, TheDemoTableLoadsAsAnItem) {
  auto prefab = engine::Resources::Load<engine::Prefab>("StreamingAssets/prefabs/model/table_1/table_1");
  ASSERT_NE(prefab, nullptr);
  engine::Node* root = prefab->Instantiate(layer);
  auto kind = MakeKind("table_1", [](scene::ItemData& k) {
    k.canTouch = true;
    k.canPlaceTypes = {6666};
  });
  BaseItem* table = root->AddComponent<BaseItem>();
  table->Init(BaseItem::CreateBasicData(kind, 0, 1.0f, -2.0f, false));

  ASSERT_TRUE(table->model);
  EXPECT_TRUE(table->coll);
  EXPECT_FLOAT_EQ(table->GetWeight(), 2.4f);
  EXPECT_FLOAT_EQ(table->GetHeight(), 1.2f);
  // The value of 0.0015 is the base of 0.001 plus one mask, so the prefab must hold exactly one of
  // the two masks.
  EXPECT_FLOAT_EQ(table->depthSystem->thickness, 0.0015f);
  ASSERT_EQ(table->platforms.size(), 1u);
  EXPECT_EQ(table->platforms[0]->GetLayer(), core::LayerConst::PLATFORM_CHECK_AREA);
  EXPECT_EQ(table->model->Find("Platform/Surface")->GetLayer(), core::LayerConst::PLATFORM);
  EXPECT_EQ(table->GetPlacePoint()->GetName(), "Point");
  EXPECT_EQ(table->GetStackPoint()->GetName(), "StackPoint");
  EXPECT_EQ(table->GetDestroyPoint()->GetName(), "DestroyPoint");
  EXPECT_EQ(table->sprites.size(), 2u);
  for (const auto& sprite : table->sprites) EXPECT_NE(sprite->GetSprite(), nullptr);
  EXPECT_TRUE(table->CanTouch());
  // This check stands last so that it covers both Init and the point getters above, which warn
  // when they fall back to the model.
  EXPECT_FALSE(log.Contains("未配置"));
}

}  // namespace
