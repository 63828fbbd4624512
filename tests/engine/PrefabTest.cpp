/*
 * Checks how prefab JSON turns into node trees, components, field values and references, and how
 * faults in it are reported. Tests either load a test asset through Resources or parse JSON
 * written in place, then instantiate the result and read back nodes and components. ProbeBehaviour
 * records what it saw when its hooks ran, which shows the order of setting fields, resolving
 * references and running Awake. LogCatcher collects log lines, so a test can demand one line for a
 * fault or none at all. The expected values for the lamp and the bad prefab must match their asset
 * files.
 */
#include "engine/Prefab.h"

#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/EngineTypes.h"
#include "engine/Joint2D.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "tests/engine/AssetsTestSupport.h"

namespace {

using assets_test::AssetsTest;
using assets_test::LogCatcher;
using assets_test::ProbeBehaviour;
using engine::Node;
using engine::Prefab;
using engine::Resources;
using engine::Vector3;

// Tolerance for values that pass through rotations, scales or colour conversion and need not come
// back exact.
constexpr float kEps = 1e-4f;

// A failure is reported at these lines and not at the caller's, so wrap calls in SCOPED_TRACE when
// it is unclear which one failed.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

// Adds nothing to the shared asset fixture; it gives these tests their own suite name.
class PrefabTest : public AssetsTest {};

TEST_F(PrefabTest, InstanceHasTheDeclaredTreeComponentsAndFields) {
  auto prefab = Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp");
  ASSERT_NE(prefab, nullptr);
  Node* lamp = prefab->Instantiate();
  ASSERT_NE(lamp, nullptr);

  EXPECT_EQ(lamp->GetName(), "Lamp");
  EXPECT_EQ(lamp->GetLayer(), 9);
  ExpectNear(lamp->GetLocalPosition(), {1.5f, -2.0f, 0.25f});
  EXPECT_NEAR(lamp->GetLocalEulerAngles().z, 30.0f, kEps);
  ExpectNear(lamp->GetLocalScale(), {2.0f, 3.0f, 1.0f});

  Node* model = lamp->Find("Model");
  Node* light = lamp->Find("Model/Light");
  ASSERT_NE(model, nullptr);
  ASSERT_NE(light, nullptr);
  ASSERT_NE(lamp->Find("Shadow"), nullptr);
  // Model and Shadow. Light is a child of Model and does not count here.
  EXPECT_EQ(lamp->GetChildCount(), 2);
  // Find reached Light although it is inactive, so a path lookup does not skip inactive nodes.
  EXPECT_FALSE(light->IsActiveSelf());
  EXPECT_EQ(light->GetLayer(), 12);
  EXPECT_NEAR(light->GetLocalEulerAngles().z, 90.0f, kEps);
  ExpectNear(light->GetLocalScale(), {0.5f, 0.5f, 0.5f});
  // The model sits one unit up in the lamp's frame: scaled by 3, turned by 30 degrees.
  ExpectNear(model->GetPosition(), {1.5f - 3.0f * 0.5f, -2.0f + 3.0f * 0.8660254f, 0.25f});

  auto* probe = lamp->GetComponent<ProbeBehaviour>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "lamp");
  ExpectNear(probe->offset, {1.0f, 2.0f, 3.0f});
  EXPECT_NEAR(probe->tint.r, 1.0f, kEps);
  EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, kEps);
  EXPECT_TRUE(probe->flag);
  ASSERT_NE(probe->text, nullptr);
  EXPECT_EQ(probe->text->GetText(), "hello, world\n");

  // References point at this instance's own nodes.
  EXPECT_EQ(probe->target.Get(), light);
  EXPECT_EQ(probe->self.Get(), lamp);
  // A reference can name a component on another node as well as a node: this one must be Model's
  // probe, not the lamp's own.
  EXPECT_EQ(probe->peer.Get(), model->GetComponent<ProbeBehaviour>());
  ASSERT_EQ(probe->points.size(), 2u);
  EXPECT_EQ(probe->points[0].Get(), model);
  EXPECT_EQ(probe->points[1].Get(), light);

  auto* modelProbe = model->GetComponent<ProbeBehaviour>();
  EXPECT_EQ(modelProbe->label, "model");
  // The enabled flag can be set from the prefab too; the node itself stays active.
  EXPECT_FALSE(modelProbe->IsEnabled());

  // Engine components by their registered names, asset fields by resource path.
  auto* renderer = model->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Comparing with a fresh load works because Resources hands out the same cached object for the
  // same path.
  EXPECT_EQ(renderer->GetSprite(), Resources::Load<engine::Sprite>("sprites/sheet/green"));
  EXPECT_EQ(renderer->GetSortingOrder(), 4);
  EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.5f);
  ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
  EXPECT_EQ(renderer->GetSharedMaterial()->GetShaderName(), "Sprites/Lit");
}

TEST_F(PrefabTest, EngineComponentsAreDeclaredByName) {
  LogCatcher log;
  // Wheel has a Rigidbody2D of its own, yet its joint's ":Rigidbody2D" must find the cart's. With
  // no path before the colon the reference starts at the prefab's root, not at the node that holds
  // it.
  auto prefab = Prefab::Parse("cart", std::string(R"({"name": "Cart", "layer": 9, "components": [
      {"type": "Rigidbody2D", "fields": {"gravityScale": 0.5, "fixedRotation": true}},
      {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [0, 0.5], "isTrigger": true}},
      {"type": "AudioSource", "fields": {"clip": "sounds/click", "loop": true, "volume": 0.25}}],
    "children": [{"name": "Wheel", "components": [
      {"type": "Rigidbody2D"},
      {"type": "CircleCollider2D", "fields": {"radius": 0.3}},
      {"type": "HingeJoint2D", "fields": {"connectedBody": ":Rigidbody2D"}}]}]})"));
  ASSERT_NE(prefab, nullptr);
  Node* cart = prefab->Instantiate();
  // The catcher was set up before the parse, so an empty log covers both parsing and
  // instantiating: no key, type or asset was refused.
  EXPECT_TRUE(log.lines.empty()) << log.All();
  auto* body = cart->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
  auto* box = cart->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetSize(), engine::Vector2(2.0f, 1.0f));
  EXPECT_TRUE(box->IsTrigger());
  auto* source = cart->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetClip(), Resources::Load<engine::AudioClip>("sounds/click"));
  EXPECT_TRUE(source->GetLoop());
  auto* hinge = cart->Find("Wheel")->GetComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->GetConnectedBody(), body);
}

TEST_F(PrefabTest, EveryEngineComponentTypeIsRegistered) {
  // Called directly because this test looks types up in the registry without loading a prefab
  // first.
  engine::RegisterEngineTypes();
  const char* names[] = {"SpriteRenderer", "MeshRenderer", "LineRenderer", "Camera", "Rigidbody2D",
                         "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "HingeJoint2D",
                         "DistanceJoint2D", "AudioSource", "AudioEchoFilter", "RectTransform", "Canvas",
                         "CanvasGroup", "Image", "Text", "Button", "Slider", "InputField", "EventTrigger",
                         "ParticleSystem"};
  for (const char* name : names) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
    // Fatal, because the next line dereferences type. A missing name therefore ends the loop and
    // later names go unchecked.
    ASSERT_NE(type, nullptr) << name;
    // A type that can be found but has no create function could not be built from a prefab.
    EXPECT_TRUE(type->create) << name;
  }
}

TEST_F(PrefabTest, HooksRunAfterFieldsAndReferencesAreSet) {
  auto prefab = Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp");
  ASSERT_NE(prefab, nullptr);
  Node* lamp = prefab->Instantiate();
  auto* probe = lamp->GetComponent<ProbeBehaviour>();
  EXPECT_EQ(probe->awakeCalls, 1);
  EXPECT_EQ(probe->enableCalls, 1);
  // The AtAwake values were copied inside Awake, so they show what had been set by then and not
  // what is set now.
  EXPECT_EQ(probe->countAtAwake, 7);
  EXPECT_EQ(probe->labelAtAwake, "lamp");
  // The target is a node further down the tree, so the whole tree must exist and be linked before
  // the first Awake runs.
  EXPECT_TRUE(probe->targetAtAwake);
  EXPECT_TRUE(probe->peerAtAwake);
  EXPECT_TRUE(probe->textAtAwake);

  // Disabled component: awake but not enabled. Inactive node: nothing yet.
  auto* modelProbe = lamp->Find("Model")->GetComponent<ProbeBehaviour>();
  EXPECT_EQ(modelProbe->awakeCalls, 1);
  // Awake depends on the node being active; OnEnable also needs the component to be enabled.
  EXPECT_EQ(modelProbe->enableCalls, 0);
  Node* light = lamp->Find("Model/Light");
  auto* lightProbe = light->GetComponent<ProbeBehaviour>();
  EXPECT_EQ(lightProbe->awakeCalls, 0);
  light->SetActive(true);
  // Activation runs Awake within the SetActive call; no frame is needed.
  EXPECT_EQ(lightProbe->awakeCalls, 1);
  EXPECT_EQ(lightProbe->labelAtAwake, "light");
}

TEST_F(PrefabTest, InstancesAreIndependentAndShareOneParse) {
  auto prefab = Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp");
  ASSERT_NE(prefab, nullptr);
  // The second load must return the same object, so one parse serves all instances.
  EXPECT_EQ(Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp"), prefab);
  Node* a = prefab->Instantiate();
  Node* b = prefab->Instantiate();
  ASSERT_NE(a, b);
  auto* pa = a->GetComponent<ProbeBehaviour>();
  auto* pb = b->GetComponent<ProbeBehaviour>();
  // Each target must lie in its own instance's tree. References held as pointers in the shared
  // prefab would make both point at one light.
  EXPECT_EQ(pa->target.Get(), a->Find("Model/Light"));
  EXPECT_EQ(pb->target.Get(), b->Find("Model/Light"));
  pa->count = 99;
  EXPECT_EQ(pb->count, 7);
  // Both instances share the cached text asset.
  EXPECT_EQ(pa->text, pb->text);
}

TEST_F(PrefabTest, InstantiateUnderAParentWithAndWithoutWorldPosition) {
  auto prefab = Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp");
  ASSERT_NE(prefab, nullptr);
  Node* holder = Node::Create("Holder");
  // Offset and scale both differ from the defaults, so local and world placement give clearly
  // different numbers.
  holder->SetLocalPosition({10.0f, 20.0f, 0.0f});
  holder->SetLocalScale({2.0f, 2.0f, 1.0f});

  Node* local = prefab->Instantiate(holder, false);
  EXPECT_EQ(local->GetParent(), holder);
  ExpectNear(local->GetLocalPosition(), {1.5f, -2.0f, 0.25f});
  // The declared position is read in the holder's space: x = 10 + 2 * 1.5 = 13 and y = 20 + 2 * -2
  // = 16.
  ExpectNear(local->GetPosition(), {13.0f, 16.0f, 0.25f});

  Node* world = prefab->Instantiate(holder, true);
  EXPECT_EQ(world->GetParent(), holder);
  ExpectNear(world->GetPosition(), {1.5f, -2.0f, 0.25f});
  // Keeping the world scale makes the local scale (1, 1.5, 1). The holder scales x and y alike, so
  // the lamp's 30 degree turn causes no shear and the match can be exact.
  ExpectNear(world->GetLossyScale(), {2.0f, 3.0f, 1.0f});

  // Position and rotation are world values here and replace the declared ones, so the angle is 45
  // and not 30 + 45.
  Node* placed = prefab->Instantiate({5.0f, 6.0f, -1.0f}, {0.0f, 0.0f, 45.0f}, holder);
  EXPECT_EQ(placed->GetParent(), holder);
  ExpectNear(placed->GetPosition(), {5.0f, 6.0f, -1.0f});
  EXPECT_NEAR(placed->GetEulerAngles().z, 45.0f, kEps);
}

TEST_F(PrefabTest, InstanceUnderAnInactiveParentWaitsForActivation) {
  auto prefab = Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp");
  Node* hidden = Node::Create("Hidden");
  hidden->SetActive(false);
  Node* lamp = prefab->Instantiate(hidden);
  auto* probe = lamp->GetComponent<ProbeBehaviour>();
  // The lamp keeps its own active flag; the inactive parent is what holds its hooks back.
  EXPECT_TRUE(lamp->IsActiveSelf());
  EXPECT_EQ(probe->awakeCalls, 0);
  hidden->SetActive(true);
  EXPECT_EQ(probe->awakeCalls, 1);
  // Fields were set when the instance was made, so the late Awake still finds them filled.
  EXPECT_EQ(probe->countAtAwake, 7);
}

TEST_F(PrefabTest, BadPrefabLoadsTheRestAndNamesEachFault) {
  LogCatcher log;
  auto prefab = Resources::Load<Prefab>("StreamingAssets/prefabs/test/bad");
  ASSERT_NE(prefab, nullptr);
  Node* bad = prefab->Instantiate();
  ASSERT_NE(bad, nullptr);

  auto* probe = bad->GetComponent<ProbeBehaviour>();
  ASSERT_NE(probe, nullptr);
  // The unknown component type is skipped and leaves no empty component behind.
  EXPECT_EQ(bad->GetComponentCount(), 1);
  EXPECT_EQ(probe->label, "kept");
  // A value of the wrong type leaves the field at its default, while label from the same component
  // is still set.
  EXPECT_EQ(probe->count, 0);
  EXPECT_EQ(probe->text, nullptr);
  EXPECT_FALSE(probe->target);
  // Faults in fields and references do not keep the component from waking.
  EXPECT_EQ(probe->awakeCalls, 1);
  Node* model = bad->Find("Model");
  ASSERT_NE(model, nullptr);
  // A fault in the parent does not cost the child its own values.
  EXPECT_FLOAT_EQ(model->GetComponent<ProbeBehaviour>()->speed, 4.0f);
  auto* renderer = model->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->GetSprite(), nullptr);
  EXPECT_EQ(renderer->GetSortingOrder(), 3);

  // The closing quote after Bad matters: it ties these lines to the root, since the child is named
  // 'Bad/Model'.
  const std::string where = "prefab 'StreamingAssets/prefabs/test/bad': node 'Bad'";
  EXPECT_EQ(log.Count({where, "unknown component type 'NoSuchComponent'"}), 1) << log.All();
  EXPECT_EQ(log.Count({where, "ProbeBehaviour.count", "expected an integer"}), 1) << log.All();
  EXPECT_EQ(log.Count({where, "ProbeBehaviour has no field 'nosuchfield'"}), 1) << log.All();
  EXPECT_EQ(log.Count({where, "ProbeBehaviour.text", "missing asset 'text/missing'"}), 1) << log.All();
  EXPECT_EQ(log.Count({where, "ProbeBehaviour.target", "no node at 'Nowhere'"}), 1) << log.All();
  EXPECT_EQ(log.Count({"node 'Bad/Model'", "'layer'"}), 1) << log.All();
  EXPECT_EQ(log.Count({"node 'Bad/Model'", "SpriteRenderer.sprite", "missing asset 'sprites/nosuch'"}), 1) << log.All();

  // A second instance does not repeat the report.
  size_t before = log.lines.size();
  prefab->Instantiate();
  EXPECT_EQ(log.lines.size(), before) << log.All();
}

TEST_F(PrefabTest, DamagedPrefabIsNullWithALogLine) {
  LogCatcher log;
  EXPECT_EQ(Resources::Load<Prefab>("StreamingAssets/prefabs/test/broken"), nullptr);
  EXPECT_EQ(log.Count({"StreamingAssets/prefabs/test/broken", "not valid JSON"}), 1) << log.All();
  // Known damaged: asked again, it stays null without parsing again.
  EXPECT_EQ(Resources::Load<Prefab>("StreamingAssets/prefabs/test/broken"), nullptr);
  // Still 1 after two loads: the second answered from the remembered failure and logged no new
  // parse error.
  EXPECT_EQ(log.Count({"not valid JSON"}), 1);
}

TEST_F(PrefabTest, ParseTable) {
  // Just a root that is not an object makes the parse fail. The other faulty rows load without the
  // bad part and log one line.
  struct Case {
    const char* json;
    bool loads;
    const char* fault;  // "" when no line is expected
  };
  const Case cases[] = {
      {R"({})", true, ""},
      {R"([1, 2])", false, "not a JSON object"},
      {R"({"position": [1]})", true, "'position'"},
      {R"({"rotation": "up"})", true, "'rotation'"},
      {R"({"scale": [1, 2, 3, 4]})", true, "'scale'"},
      {R"({"active": 1})", true, "'active'"},
      {R"({"children": {}})", true, "'children' is not a list"},
      {R"({"children": [3]})", true, "a child is not a JSON object"},
      {R"({"components": [{"fields": {}}]})", true, "has no 'type'"},
      {R"({"components": [{"type": "ProbeBehaviour", "count": 3}]})", true, "fields go under"},
      {R"({"components": [{"type": "ProbeBehaviour", "fields": []}]})", true, "'fields' is not a JSON object"},
      {R"({"colour": 1})", true, "unknown key 'colour'"},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so a line from one row cannot count for the next.
    LogCatcher log;
    auto prefab = Prefab::Parse("table", std::string(c.json));
    EXPECT_EQ(prefab != nullptr, c.loads) << c.json;
    if (*c.fault) {
      // The lines are counted before Instantiate is called, so Parse itself has to report these
      // faults. The prefab's name, table, has to appear in the line as well.
      EXPECT_EQ(log.Count({"table", c.fault}), 1) << c.json << "\n" << log.All();
    } else {
      EXPECT_TRUE(log.lines.empty()) << c.json << "\n" << log.All();
    }
    if (prefab) {
      // A prefab that loaded with a fault must still give a usable node.
      EXPECT_NE(prefab->Instantiate(), nullptr) << c.json;
    }
  }
}

TEST_F(PrefabTest, NumbersTooLargeForAFloatAreFaultsNotInfinity) {
  LogCatcher log;
  // 1e39 is a valid JSON number but lies beyond the largest float, about 3.4e38, so a plain
  // conversion would give infinity.
  auto prefab = Prefab::Parse("huge", std::string(R"({"position": [1e39, 2], "rotation": 1e39, "scale": -1e39,
      "components": [{"type": "ProbeBehaviour", "fields": {"speed": 1e39, "offset": [0, 1e39, 0], "count": 3}}]})"));
  ASSERT_NE(prefab, nullptr);
  engine::Node* node = prefab->Instantiate();
  ASSERT_NE(node, nullptr);
  // One bad element drops the whole vector: y was a valid 2 but also stays at 0.
  EXPECT_EQ(node->GetLocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(node->GetLocalEulerAngles(), engine::Vector3(0.0f, 0.0f, 0.0f));
  // Scale falls back to 1, the node's default, and not to 0.
  EXPECT_EQ(node->GetLocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  auto* probe = node->GetComponent<ProbeBehaviour>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->speed, 0.0f);
  EXPECT_EQ(probe->offset, engine::Vector3());
  EXPECT_EQ(probe->count, 3);
  // One line per refused value, not per number: position, rotation, scale, speed and offset.
  EXPECT_EQ(log.Count({"huge", "expected a finite number"}), 5) << log.All();
}

// Setters that record the order they were called in.
class OrderProbe : public engine::Component {
  ENGINE_COMPONENT(OrderProbe, engine::Component)

 public:
  // Each setter adds its letter, so the string spells the order of the calls. The values passed in
  // are ignored.
  std::string calls;
  int32_t GetZeta() const { return 0; }
  void SetZeta(int32_t) { calls += "z"; }
  int32_t GetAlpha() const { return 0; }
  void SetAlpha(int32_t) { calls += "a"; }
};

void OrderProbe::Reflect(engine::TypeBuilder<OrderProbe>& t) {
  // zeta is declared before alpha on purpose: sorting the names would give "az", which the test
  // can tell from declaration order.
  t.Property("zeta", &OrderProbe::GetZeta, &OrderProbe::SetZeta)
      .Property("alpha", &OrderProbe::GetAlpha, &OrderProbe::SetAlpha);
}

TEST_F(PrefabTest, FieldsAreSetInDeclarationOrderWhateverTheKeyOrder) {
  // The type is known to this file alone, so the test registers it before parsing JSON that names
  // it.
  engine::TypeRegistry::Register<OrderProbe>();
  auto prefab = Prefab::Parse("order", std::string(R"({"components": [{"type": "OrderProbe",
      "fields": {"alpha": 1, "enabled": true, "zeta": 2}}]})"));
  ASSERT_NE(prefab, nullptr);
  Node* n = prefab->Instantiate();
  // The JSON lists alpha first, so "za" cannot come from key order either. The enabled key between
  // them goes through neither setter and adds no letter.
  EXPECT_EQ(n->GetComponent<OrderProbe>()->calls, "za");
}

}  // namespace
