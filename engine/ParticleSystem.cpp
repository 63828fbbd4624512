/*
 * Simulates and draws 2D particles: loads settings from prefab JSON, emits by rate and burst,
 * moves live particles and turns the visible ones into textured quads. Playing or emitting puts a
 * system on the engine's running list, whose OnAfterUpdate calls Step until the system is no
 * longer alive. Particles are stored in world or node space according to simulationSpace, and
 * emission, gravity and rendering must agree on which.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Longest step Simulate takes at once, so gravity and bursts stay close to a frame's.
constexpr float kSimulateStep = 1.0f / 30.0f;
// Guards a step against endless cycle wraps (a huge delta with the smallest duration).
constexpr int32_t kMaxCyclesPerStep = 10000;
constexpr int32_t kDefaultTextureSize = 64;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Takes one draw even when min equals max, so changing a setting from a range to a constant does
// not shift the later draws of a seeded run.
float Pick(RandomStream& random, const ParticleRange& range) {
  return Mathf::LerpUnclamped(range.min, range.max, random.Value());
}

Vector2 Rotate(const Vector2& v, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Bright in the middle, fading smoothly to nothing at the rim.
std::shared_ptr<Texture> MakeSoftDot() {
  auto texture = Texture::Create(kDefaultTextureSize, kDefaultTextureSize);
  const float half = kDefaultTextureSize * 0.5f;
  for (int32_t y = 0; y < kDefaultTextureSize; ++y) {
    for (int32_t x = 0; x < kDefaultTextureSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = Mathf::SmoothStep(0.0f, 1.0f, 1.0f - r);
      texture->SetPixel32(x, y, Color32(255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))));
    }
  }
  texture->SetFilterMode(FilterMode::Bilinear);
  texture->Apply();
  texture->name = "ParticleDefault";
  return texture;
}

// Accepts an exact name or its index. The index is cast straight to E, so names must follow the
// enumerators' order from zero. On failure d keeps its value.
template <class E, size_t N>
bool LoadEnum(const nlohmann::json& j, E& d, const char* const (&names)[N], std::string& e) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    for (size_t i = 0; i < N; ++i) {
      if (text == names[i]) {
        d = static_cast<E>(i);
        return true;
      }
    }
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v >= 0 && static_cast<uint64_t>(v) < N) {
      d = static_cast<E>(v);
      return true;
    }
  }
  e = "expected one of";
  for (size_t i = 0; i < N; ++i) e += std::string(i == 0 ? " " : ", ") + names[i];
  return false;
}

}  // namespace

// ---- prefab field formats ----

bool FieldTraits<ParticleRange>::Load(const nlohmann::json& j, ParticleRange& d, LoadContext&, std::string& e) {
  if (j.is_number()) {
    float v = 0.0f;
    if (!detail::LoadFloat(j, v, e)) return false;
    d = ParticleRange(v);
    return true;
  }
  float v[2] = {0.0f, 0.0f};
  if (!j.is_array() || j.size() != 2 || !detail::LoadFloats(j, v, 2, 2, e)) {
    e = "expected a number or [min, max]";
    return false;
  }
  d = ParticleRange(v[0], v[1]);
  return true;
}

// An object is taken as a random pair and needs both keys; other JSON forms go to the
// single-colour loader. Locals keep d unchanged when either colour is bad.
bool FieldTraits<ParticleColor>::Load(const nlohmann::json& j, ParticleColor& d, LoadContext& ctx, std::string& e) {
  if (j.is_object()) {
    auto minIt = j.find("min");
    auto maxIt = j.find("max");
    if (minIt == j.end() || maxIt == j.end()) {
      e = "expected a colour or {\"min\": colour, \"max\": colour}";
      return false;
    }
    Color a, b;
    if (!FieldTraits<Color>::Load(*minIt, a, ctx, e) || !FieldTraits<Color>::Load(*maxIt, b, ctx, e)) return false;
    d = ParticleColor::RandomBetween(a, b);
    return true;
  }
  Color c;
  if (!FieldTraits<Color>::Load(j, c, ctx, e)) return false;
  d = ParticleColor(c);
  return true;
}

// The count must be a JSON integer: 5 passes, 5.0 does not. The time is not checked against the
// duration; RunEmission never fires a burst timed outside the cycle.
bool FieldTraits<ParticleBurst>::Load(const nlohmann::json& j, ParticleBurst& d, LoadContext&, std::string& e) {
  const nlohmann::json* time = nullptr;
  const nlohmann::json* count = nullptr;
  if (j.is_object()) {
    auto t = j.find("time");
    auto c = j.find("count");
    if (t != j.end()) time = &*t;
    if (c != j.end()) count = &*c;
  } else if (j.is_array() && j.size() == 2) {
    time = &j[0];
    count = &j[1];
  }
  if (!time || !count || !time->is_number() || !count->is_number_integer()) {
    e = "expected {\"time\": seconds, \"count\": whole number} or [seconds, count]";
    return false;
  }
  const int64_t n = count->get<int64_t>();
  if (n < 0 || n > ParticleSystem::kMaxParticlesLimit) {
    e = "burst count out of range";
    return false;
  }
  if (!detail::LoadFloat(*time, d.time, e)) return false;
  d.count = static_cast<int32_t>(n);
  return true;
}

bool FieldTraits<ParticleShapeType>::Load(const nlohmann::json& j, ParticleShapeType& d, LoadContext&, std::string& e) {
  static const char* const names[] = {"Point", "Circle", "Cone"};
  return LoadEnum(j, d, names, e);
}

bool FieldTraits<ParticleSimulationSpace>::Load(const nlohmann::json& j, ParticleSimulationSpace& d, LoadContext&,
                                                std::string& e) {
  static const char* const names[] = {"Local", "World"};
  return LoadEnum(j, d, names, e);
}

// ---- ParticleSystem ----

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  // The strings are the names of the serialised fields, so they are a data format; note "shape"
  // for shapeType. Live particles and playback state are not listed, and neither is material.
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startDelay", &ParticleSystem::startDelay);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startRotation", &ParticleSystem::startRotation);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
  t.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
  t.Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart);
  t.Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("shape", &ParticleSystem::shapeType);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  t.Field("autoRandomSeed", &ParticleSystem::autoRandomSeed);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Field("sprite", &ParticleSystem::sprite);
}

const std::shared_ptr<Texture>& ParticleSystem::GetDefaultTexture() {
  // Shared by every engine for the life of the process; never freed, so no exit-order issues.
  static const auto* texture = new std::shared_ptr<Texture>(MakeSoftDot());
  return *texture;
}

float ParticleSystem::EffectiveDuration() const { return std::max(Finite(duration, kMinDuration), kMinDuration); }

int32_t ParticleSystem::EffectiveMaxParticles() const { return Mathf::Clamp(maxParticles, 0, kMaxParticlesLimit); }

// A paused system resumes where it was, with its particles, clock and random stream intact, which
// is also how playback continues after Simulate. Calling this while already emitting changes
// nothing.
void ParticleSystem::Play() {
  if (paused) {
    paused = false;
    Register();
    return;
  }
  if (emitting) return;
  StartFresh();
}

// Resets the clocks and random stream but not the particles: Play after a plain Stop adds to those
// still alive, whereas Restart clears first. With autoRandomSeed off, each run repeats the draws
// of randomSeed.
void ParticleSystem::StartFresh() {
  random.Seed(autoRandomSeed ? Random::NextUInt() : randomSeed);
  emitting = true;
  paused = false;
  delayElapsed = 0.0f;
  cycleTime = 0.0f;
  emitAccumulator = 0.0f;
  Register();
}

// Without the clear, live particles are left to age out and a pause stays in force. The leftover
// emission fraction is dropped either way.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  emitting = false;
  emitAccumulator = 0.0f;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
    particles.clear();
    paused = false;
  }
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Pause() {
  if (!IsAlive()) return;
  paused = true;
}

void ParticleSystem::Restart() {
  particles.clear();
  StartFresh();
}

// Runs Step directly, outside the frame loop: 0.05 seconds becomes one step of 1/30 and one of
// about 1/60. Negative or non-finite input counts as zero, though restart still applies.
void ParticleSystem::Simulate(float seconds, bool restart) {
  if (restart) Restart();
  float left = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  paused = false;
  while (left > 0.0f) {
    const float step = std::min(left, kSimulateStep);
    Step(step);
    left -= step;
  }
  // A system still alive is held at the simulated moment until Play. A finished one is left
  // unpaused, so that the next Play starts afresh instead of merely resuming.
  if (IsAlive()) {
    paused = true;
    Register();
  }
}

// Bypasses the start delay, the cycle and the emitting flag, but still obeys maxParticles. Without
// registering, a system that was never played would not age these particles.
void ParticleSystem::Emit(int32_t count) {
  if (count <= 0) return;
  EmitNow(count);
  Register();
}

// Add does not check for duplicates, so the flag is what keeps a system from being stepped twice a
// frame. Without an engine it stays false, and a later call tries again.
void ParticleSystem::Register() {
  if (registered) return;
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Log::Warning("ParticleSystem: no engine; the system will not advance");
    return;
  }
  engine->GetSystem<ParticleSimulationSystem>().Add(this);
  registered = true;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(ParticleStopBehavior::StopEmittingAndClear);
}

// Existing particles advance before new ones are emitted, so a particle born in this step first
// moves in the next. A zero delta neither moves nor emits anything.
void ParticleSystem::Step(float deltaTime) {
  if (paused) return;
  const float dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) : 0.0f;
  if (dt > 0.0f) AdvanceParticles(dt);
  if (emitting) RunEmission(dt);
}

void ParticleSystem::AdvanceParticles(float dt) {
  particles.erase(std::remove_if(particles.begin(), particles.end(),
                                 [dt](Particle& p) {
                                   p.age += dt;
                                   // A particle dies when its age reaches its lifetime exactly;
                                   // the negated test also drops NaN ages. Removal keeps the
                                   // survivors in order, and with it their drawing order.
                                   return !(p.age < p.startLifetime);
                                 }),
                  particles.end());
  if (particles.empty()) return;
  Vector2 gravity(0.0f, -kGravity * Finite(gravityModifier, 0.0f));
  if (simulationSpace == ParticleSimulationSpace::Local && (gravity.x != 0.0f || gravity.y != 0.0f)) {
    // World gravity seen from the node's frame.
    const Affine2D& m = GetNode()->GetWorldMatrix();
    const float det = m.Determinant();
    // A node scaled by 2 halves local gravity, so the fall looks the same in the world. A node
    // flattened to zero scale has no inverse, and gravity is then left out.
    gravity = std::fabs(det) > 1e-12f ? m.Inverse().ApplyVector(gravity) : Vector2::Zero();
  }
  const Vector2 dv = gravity * dt;
  for (Particle& p : particles) {
    p.velocity += dv;
    p.position += p.velocity * dt;
  }
}

void ParticleSystem::RunEmission(float dt) {
  float remaining = dt;
  const float delay = Finite(startDelay, 0.0f);
  if (delayElapsed < delay) {
    // Time left over after the delay still emits: with a delay of 0.5 and steps of 0.3, the second
    // step spends 0.2 here and passes about 0.1 on.
    const float used = std::min(remaining, delay - delayElapsed);
    delayElapsed += used;
    remaining -= used;
    if (delayElapsed < delay) return;
  }
  const float rate = std::max(Finite(rateOverTime, 0.0f), 0.0f);
  // A step of no time emits nothing, so a burst cannot fire twice at one instant.
  for (int32_t guard = 0; emitting && remaining > 0.0f && guard < kMaxCyclesPerStep; ++guard) {
    const float cycle = EffectiveDuration();
    const float t0 = cycleTime;
    float span;
    // A step that crosses the end of the cycle is split there: with a cycle of 1, cycleTime 0.75
    // and 0.5 remaining, one pass covers 0.25 and, when looping, the next covers 0.25 from zero.
    if (remaining <= cycle - t0) {
      span = remaining;
      remaining = 0.0f;
    } else {
      span = cycle - t0;
      remaining -= span;
    }
    const float t1 = t0 + span;

    int64_t count = 0;
    emitAccumulator += rate * span;
    // Fractions carry over between steps: rate 10 over 0.25 seconds adds 2.5, which emits 2 and
    // keeps 0.5. Otherwise a low rate with short steps would never emit.
    if (emitAccumulator >= 1.0f) {
      const float whole = std::floor(emitAccumulator);
      emitAccumulator -= whole;
      count += static_cast<int64_t>(std::min(whole, static_cast<float>(kMaxParticlesLimit)));
    }
    for (const ParticleBurst& b : bursts) {
      // Half-open [t0, t1): each burst fires once a cycle.
      if (b.count > 0 && b.time >= t0 && b.time < t1 && b.time < cycle) count += b.count;
    }
    if (count > 0) EmitNow(static_cast<int32_t>(std::min<int64_t>(count, kMaxParticlesLimit)));

    cycleTime = t1;
    if (cycleTime >= cycle) {
      if (looping) {
        cycleTime = 0.0f;
      } else {
        cycleTime = cycle;
        emitting = false;
        emitAccumulator = 0.0f;
      }
    }
  }
}

void ParticleSystem::EmitNow(int32_t count) {
  const int32_t room = EffectiveMaxParticles() - GetParticleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  const Affine2D& m = GetNode()->GetWorldMatrix();
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  // Size is a single number, so uneven node scale is reduced to its geometric mean: scales 4 and 1
  // give 2. The absolute value keeps mirrored nodes from giving NaN.
  const float worldScale = std::sqrt(std::fabs(m.Determinant()));
  const float worldAngle = std::atan2(m.b, m.a) * Mathf::Rad2Deg;
  const float radius = std::max(Finite(shapeRadius, 0.0f), 0.0f);
  const float coneAngle = Mathf::Clamp(Finite(shapeAngle, 0.0f), 0.0f, 90.0f);
  particles.reserve(particles.size() + static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // A fixed order of draws keeps a seeded run repeatable.
    Particle p;
    p.startLifetime = Finite(Pick(random, startLifetime), 0.0f);
    const float speed = Finite(Pick(random, startSpeed), 0.0f);
    p.startSize = std::max(Finite(Pick(random, startSize), 0.0f), 0.0f);
    p.rotation = Finite(Pick(random, startRotation), 0.0f);
    p.startColor = startColor.Evaluate(random.Value());

    Vector2 position;
    Vector2 direction;
    switch (shapeType) {
      case ParticleShapeType::Circle: {
        const float angle = random.Range(0.0f, 360.0f);
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float distance = radius * std::sqrt(random.Value());
        direction = Rotate({1.0f, 0.0f}, angle);
        position = direction * distance;
        break;
      }
      case ParticleShapeType::Cone: {
        const float across = random.Range(-1.0f, 1.0f);
        const float spread = random.Range(-1.0f, 1.0f);
        position = {across * radius, 0.0f};
        // Across the segment the rays fan out as from a point below it; a point-like cone
        // spreads each ray at random.
        const float tilt = radius > 0.0f ? -across * coneAngle : spread * coneAngle;
        direction = Rotate({0.0f, 1.0f}, tilt);
        break;
      }
      case ParticleShapeType::Point:
      default:
        direction = Rotate({1.0f, 0.0f}, random.Range(0.0f, 360.0f));
        break;
    }
    p.velocity = direction * speed;
    p.position = position;
    // World particles take the node's transform once, at birth, so later moves of the node leave
    // them alone. Local ones are mapped afresh in Render and follow the node.
    if (world) {
      p.position = m.Apply(Vector3(position)).XY();
      p.velocity = m.ApplyVector(p.velocity);
      p.startSize *= worldScale;
      p.rotation += worldAngle;
    }
    // Checked only after the draws, so a particle without a lifetime still uses its share of the
    // random stream and of count.
    if (!(p.startLifetime > 0.0f)) continue;
    particles.push_back(p);
  }
}

Vector2 ParticleSystem::GetWorldPosition(const Particle& particle) const {
  if (simulationSpace == ParticleSimulationSpace::World) return particle.position;
  return GetNode()->GetWorldMatrix().Apply(Vector3(particle.position)).XY();
}

// Progress t is the share of life spent: age 0.5 of 2 seconds gives 0.25. The lifetime colour
// multiplies the start colour, so white leaves it unchanged.
Color ParticleSystem::GetCurrentColor(const Particle& particle) const {
  const float t = particle.startLifetime > 0.0f ? particle.age / particle.startLifetime : 1.0f;
  return particle.startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
}

float ParticleSystem::GetCurrentSize(const Particle& particle) const {
  const float t = particle.startLifetime > 0.0f ? particle.age / particle.startLifetime : 1.0f;
  return particle.startSize * Mathf::Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
}

void ParticleSystem::Render(RenderSink& sink) const {
  if (particles.empty()) return;
  const Texture* texture = nullptr;
  Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
  float aspect = 1.0f;
  if (sprite && sprite->GetTexture()) {
    texture = sprite->GetTexture().get();
    uv = sprite->GetUVRect();
    const Rect& r = sprite->GetRect();
    // Particle size sets the height and the aspect gives the width: a 64 by 32 sprite at size 1 is
    // drawn 2 wide and 1 high.
    if (r.height > 0.0f && r.width > 0.0f) aspect = r.width / r.height;
  } else {
    texture = GetDefaultTexture().get();
  }
  const Affine2D& m = GetNode()->GetWorldMatrix();
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  RenderQuad q;
  // These corners and the kCorner tables must keep the same order, or the picture is twisted
  // across the quad.
  q.uv[0] = {uv.x, uv.y};
  q.uv[1] = {uv.x + uv.width, uv.y};
  q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
  q.uv[3] = {uv.x, uv.y + uv.height};
  static constexpr float kCornerX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
  static constexpr float kCornerY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
  for (const Particle& p : particles) {
    const Color color = GetCurrentColor(p);
    if (!(color.a > 0.0f)) continue;
    const float halfH = GetCurrentSize(p) * 0.5f;
    if (!(halfH > 0.0f)) continue;
    const float halfW = halfH * aspect;
    const float r = p.rotation * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (int32_t k = 0; k < 4; ++k) {
      const float ox = kCornerX[k] * halfW;
      const float oy = kCornerY[k] * halfH;
      const Vector2 corner(p.position.x + ox * c - oy * s, p.position.y + ox * s + oy * c);
      // World particles took on the node's scale and rotation in EmitNow, so applying the matrix
      // here would count them twice. Local corners need it, and uneven node scale then stretches
      // the quad.
      q.position[k] = world ? corner : m.Apply(Vector3(corner)).XY();
    }
    sink.DrawQuad(texture, q, color, material.get());
  }
}

// ---- ParticleSimulationSystem ----

void ParticleSimulationSystem::Add(ParticleSystem* system) { running.emplace_back(system); }

int32_t ParticleSimulationSystem::GetRunningCount() const {
  int32_t n = 0;
  for (const Ref<ParticleSystem>& r : running) n += r ? 1 : 0;
  return n;
}

void ParticleSimulationSystem::OnAfterUpdate() {
  const float scaled = Time::GetDeltaTime();
  const float unscaled = Time::GetUnscaledDeltaTime();
  // Systems started during this walk join at the end and step in the same frame.
  for (size_t i = 0; i < running.size(); ++i) {
    ParticleSystem* ps = running[i].Get();
    if (!ps || ps->IsDestroyPending() || !ps->IsActiveAndEnabled()) continue;
    try {
      // A throw from one system is logged and the walk goes on, so the others still get their
      // step.
      ps->Step(ps->useUnscaledTime ? unscaled : scaled);
    } catch (const std::exception& e) {
      Log::Error("ParticleSystem on '%s' threw: %s", ps->GetNode()->GetName().c_str(), e.what());
    } catch (...) {
      Log::Error("ParticleSystem on '%s' threw an unknown exception", ps->GetNode()->GetName().c_str());
    }
  }
  // Finished systems leave the list; they join again when played.
  running.erase(std::remove_if(running.begin(), running.end(),
                               [](const Ref<ParticleSystem>& r) {
                                 ParticleSystem* ps = r.Get();
                                 // A destroyed system has no flag left to clear. For a living one
                                 // the flag must be reset along with the removal, or Register
                                 // would refuse to add it again.
                                 if (!ps) return true;
                                 if (ps->IsAlive()) return false;
                                 ps->registered = false;
                                 return true;
                               }),
                  running.end());
}

}  // namespace engine
