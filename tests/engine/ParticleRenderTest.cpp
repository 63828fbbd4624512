// What particle systems put on the software target.
#include <gtest/gtest.h>

#include <string>

#include "engine/ParticleSystem.h"
#include "tests/engine/RenderTestFixture.h"

namespace engine::testing {
namespace {

class ParticleRenderTest : public RenderFixture {
 protected:
  // One particle standing still at the node, living `lifetime` seconds.
  ParticleSystem* AddParticle(Vector3 position, float size, float lifetime = 10.0f) {
    Node* node = Node::Create("Fx");
    node->SetPosition(position);
    // Kept inactive until every setting is in place, because activation starts the effect and its
    // only burst is due at time 0.
    node->SetActive(false);
    auto* ps = node->AddComponent<ParticleSystem>();
    ps->SetLooping(false);
    ps->SetDuration(1.0f);
    ps->SetRateOverTime(0.0f);
    ps->SetBursts({{0.0f, 1}});
    ps->SetShapeType(ParticleShapeType::Point);
    ps->SetStartSpeed(0.0f);
    ps->SetStartSize(size);
    ps->SetStartLifetime(lifetime);
    node->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleRenderTest, BurstAtTheCameraCentreShowsASoftDotUntilItDies) {
  ParticleSystem* ps = AddParticle({0.0f, 0.0f, 0.0f}, 0.5f, 0.5f);
  ps->SetStartColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  Frame();
  const Color32 centre = At(0.01f, 0.01f);
  EXPECT_GT(centre.r, 200) << "the centre shows the particle";
  EXPECT_LT(centre.g, 30);
  EXPECT_LT(centre.b, 30);
  // Soft: dimmer toward the rim, nothing outside.
  const Color32 mid = At(0.15f, 0.01f);
  // The size of 0.5 puts the rim 0.25 from the centre, so 0.15 samples the falloff and 0.3 lies
  // outside the dot.
  EXPECT_LT(mid.r, centre.r);
  EXPECT_GT(mid.r, 20);
  EXPECT_TRUE(Near(At(0.3f, 0.01f), kBlack));
  // These frames have to outlast the 0.5 second lifetime for the dot to vanish.
  for (int32_t i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(ps->GetParticleCount(), 0);
  EXPECT_TRUE(Near(At(0.01f, 0.01f), kBlack)) << "gone after its lifetime";
}

TEST_F(ParticleRenderTest, SpriteParticleIsASquareOfItsSizeTurnedByItsRotation) {
  struct Case {
    float rotation;
    Vector2 inside;
    Vector2 outside;
  };
  // Half size 0.25: unturned, (0.2, 0.2) is inside and (0.3, 0) outside; turned 45 degrees
  // the corners reach 0.35 along the axes and the sides pass 0.25 from the centre diagonally.
  const Case cases[] = {{0.0f, {0.2f, 0.2f}, {0.3f, 0.01f}}, {45.0f, {0.3f, 0.01f}, {0.2f, 0.2f}}};
  auto green = WholeSprite(SolidTexture(8, 8, kGreen));
  for (const Case& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation));
    ParticleSystem* ps = AddParticle({0.0f, 0.0f, 0.0f}, 0.5f);
    ps->SetSprite(green);
    ps->SetStartRotation(c.rotation);
    Frame();
    EXPECT_TRUE(Near(At(0.01f, 0.01f), kGreen));
    EXPECT_TRUE(Near(At(c.inside.x, c.inside.y), kGreen));
    // For the turned square a point is inside when |x| + |y| is below about 0.354: (0.3, 0.01)
    // sums to 0.31 and is inside, (0.2, 0.2) sums to 0.4 and is outside.
    EXPECT_TRUE(Near(At(c.outside.x, c.outside.y), kBlack));
    // Without this the unturned square would still cover (0.2, 0.2) when the turned case expects
    // black there.
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleRenderTest, SortsWithSpritesByTheNodesWorldZ) {
  struct Case {
    float particleZ;
    Color32 expected;
  };
  // The sprite stays at z -1. A particle at 0 is behind it and leaves red on top, one at -2 is
  // nearer and shows green.
  const Case cases[] = {{0.0f, kRed}, {-2.0f, kGreen}};
  auto red = WholeSprite(SolidTexture(50, 50, kRed));
  auto green = WholeSprite(SolidTexture(8, 8, kGreen));
  AddSprite("Sprite", red, {0.0f, 0.0f, -1.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE("particle z " + std::to_string(c.particleZ));
    ParticleSystem* ps = AddParticle({0.0f, 0.0f, c.particleZ}, 0.5f);
    ps->SetSprite(green);
    Frame();
    EXPECT_TRUE(Near(At(0.01f, 0.01f), c.expected));
    // The sprite is shared by both cases, but the particle must go so that only the current z
    // decides the colour.
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleRenderTest, LocalParticlesAreDrawnWhereTheNodeMovedThem) {
  auto green = WholeSprite(SolidTexture(8, 8, kGreen));
  ParticleSystem* ps = AddParticle({-1.0f, 0.0f, 0.0f}, 0.4f);
  ps->SetSprite(green);
  Frame();
  EXPECT_TRUE(Near(At(-1.0f, 0.01f), kGreen));
  // The move of 2 units is far wider than the 0.4 square, so the old and new places cannot
  // overlap. The single particle is not emitted again, so green at the new place means the live
  // one followed its node.
  ps->GetNode()->SetPosition({1.0f, 0.5f, 0.0f});
  Frame();
  EXPECT_TRUE(Near(At(-1.0f, 0.01f), kBlack));
  EXPECT_TRUE(Near(At(1.0f, 0.51f), kGreen));
}

}  // namespace
}  // namespace engine::testing
