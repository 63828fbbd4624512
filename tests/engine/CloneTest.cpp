/*
 * Builds small node trees carrying a test component, clones them and compares the copies with
 * their sources. The component names its cloned fields in Reflect and records in Awake what it
 * could already see, so one class shows both which values travel and when the hooks run. The first
 * test clones an active tree, under a parent and then at the root. The second clones an inactive
 * one, whose hooks wait for activation.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Node.h"
#include "tests/support/EngineTest.h"

using engine::Behaviour;
using engine::Node;
using engine::Ref;

namespace {

class Holder : public Behaviour {
  ENGINE_COMPONENT(Holder, Behaviour)

 public:
  int32_t count = 0;
  float speed = 0.0f;
  std::string label;
  std::vector<int32_t> list;
  Ref<Node> target;
  Ref<Holder> partner;
  int32_t notSerialised = 0;
  // Stays at -1 until Awake runs, a value the tests never give count, so "not awake yet" differs
  // from "awake with count 0".
  int32_t countSeenInAwake = -1;
  void Awake() override { countSeenInAwake = count; }
};

// notSerialised and countSeenInAwake are left out on purpose: a clone starts them from their
// initialisers, 0 and -1, whatever the source holds.
void Holder::Reflect(engine::TypeBuilder<Holder>& t) {
  t.Field("count", &Holder::count)
      .Field("speed", &Holder::speed)
      .Field("label", &Holder::label)
      .Field("list", &Holder::list)
      .Field("target", &Holder::target)
      .Field("partner", &Holder::partner);
}

class CloneTest : public testsupport::EngineTest {};

}  // namespace

TEST_F(CloneTest, CopiesFieldsAndRemapsInnerReferences) {
  Node* outside = Node::Create("Outside");
  Node* model = Node::Create("Model");
  model->SetLocalTransform({1, 2, -0.5f}, {0, 0, 45}, {-1, 1, 1});
  model->SetLayer(9);
  Node* part = Node::Create("Part", model);
  Node* hidden = Node::Create("Hidden", model);
  hidden->SetActive(false);
  Holder* h = model->AddComponent<Holder>();
  Holder* ph = part->AddComponent<Holder>();
  h->count = 7;
  h->speed = 1.5f;
  h->label = "你好";
  h->list = {1, 2, 3};
  h->target = part;        // inside: remapped
  h->partner = ph;         // inside component: remapped
  ph->target = outside;    // outside: kept
  h->notSerialised = 99;
  ph->SetEnabled(false);

  Node* parent = Node::Create("Parent");
  // Moves the parent off the origin so local and world values differ: the copy's local x of 1 must
  // give a world x of 10 + 1 = 11.
  parent->SetLocalPosition({10, 0, 0});
  Node* copy = model->Clone(parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParent(), parent);
  EXPECT_EQ(copy->GetLayer(), 9);
  EXPECT_FLOAT_EQ(copy->GetPosition().x, 11);  // local values kept under the new parent
  EXPECT_FLOAT_EQ(copy->GetLocalScale().x, -1);
  Holder* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->count, 7);
  EXPECT_EQ(ch->countSeenInAwake, 7);  // fields are in place before the hooks run
  EXPECT_EQ(ch->label, "你好");
  EXPECT_EQ(ch->list, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ch->notSerialised, 0);
  EXPECT_EQ(ch->target.Get(), copy->FindChild("Part"));
  EXPECT_EQ(ch->partner.Get(), copy->FindChild("Part")->GetComponent<Holder>());
  Holder* cph = copy->FindChild("Part")->GetComponent<Holder>();
  EXPECT_EQ(cph->target.Get(), outside);
  EXPECT_FALSE(cph->IsEnabled());
  EXPECT_FALSE(copy->FindChild("Hidden")->IsActiveSelf());

  // With no parent passed the copy is a root, so its world x equals the local 1.
  Node* root = model->Clone();
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_FLOAT_EQ(root->GetPosition().x, 1);
  EXPECT_NEAR(root->GetLocalEulerAngles().z, 45, 1e-4f);
}

TEST_F(CloneTest, InactiveTemplateGivesInactiveCopyWithoutHooks) {
  Node* templ = Node::Create("Template");
  templ->AddComponent<Holder>()->count = 3;
  templ->SetActive(false);
  Node* copy = templ->Clone();
  EXPECT_FALSE(copy->IsActiveSelf());
  EXPECT_EQ(copy->GetComponent<Holder>()->countSeenInAwake, -1);
  // Activation is what releases the delayed Awake, and by then count already holds the cloned 3.
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Holder>()->countSeenInAwake, 3);
}
