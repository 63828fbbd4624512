#pragma once
// Particle effects. A ParticleSystem emits small pictures (particles) from its node, moves
// them every frame and is drawn by the cameras like a sprite, sorted by the node's world z.
//
//   auto* fx = node->AddComponent<engine::ParticleSystem>();
//   fx->SetLooping(false);
//   fx->SetRateOverTime(0.0f);
//   fx->SetBursts({{0.0f, 20}});                         // 20 at once when a cycle starts
//   fx->SetStartLifetime({0.5f, 1.0f});                  // each particle: random in [0.5, 1]
//   fx->SetStartColor(engine::ParticleColor::RandomBetween(a, b));
//   fx->Play();
//
// Playback. Play starts a cycle of `duration` seconds, after `startDelay`. During a cycle
// particles are emitted at `rateOverTime` per second and by the bursts at their times
// (seconds into the cycle). At the end of a cycle a looping system starts the next one; any
// other system stops emitting and its live particles run out, so SetLooping(false) on a
// playing system lets it finish its cycle and fade away. IsPlaying is true while the system
// emits or has live particles, unless it is paused. Play on a playing system does nothing;
// on a paused one it resumes; otherwise it starts afresh (live particles are kept).
//
// Activity. With playOnAwake (the default) the system starts each time it becomes active
// and enabled, so a pooled effect plays on every spawn. Becoming inactive or disabled stops
// it and clears its particles.
//
// Time. The ParticleSimulationSystem steps every playing system once a frame after the
// tweens, by the scaled frame time (the unscaled one with useUnscaledTime). Inactive or
// disabled systems are not stepped. New particles of a step start at age 0 where the shape
// puts them; older ones age, fall by gravity and move.
//
// Space. Shape, speed, size and rotation are in the node's local units: the node's world
// transform (position, rotation, scale) carries them to the world. With Local simulation the
// particles live in the node's frame and follow the node; with World simulation each
// particle is placed in the world when emitted and stays there when the node moves.
// Gravity pulls toward world -y at 9.81 × gravityModifier world units per second squared.
//
// Shapes. Point: from the node's origin in every direction. Circle: from a random point of
// a disc of `shapeRadius`, outward from its centre. Cone: upward (local +y) from a segment
// of half-width `shapeRadius` along local x, spread up to `shapeAngle` degrees either side
// (fanning outward across the segment as from a point below it; with radius 0 each particle
// picks its own direction in the cone).
//
// Randomness. Each fresh start seeds the system's own stream from one draw of the game's
// Random (or from randomSeed when autoRandomSeed is off, drawing nothing), so a run with a
// fixed seed repeats particle for particle.
//
// Drawing. Each particle is a square quad (as wide as the sprite's aspect gives, when a
// sprite is set) `size` world units high, turned by its rotation (degrees, counter-clockwise),
// tinted by its colour, with the renderer's material. Without a sprite a soft round white
// dot is drawn. Particles draw oldest first.
//
// The settings are serialised fields: prefabs declare them by name and Node::Clone copies
// them (the copy has no live particles). In a prefab a range is a number or [min, max], a
// particle colour is a colour or {"min": colour, "max": colour}, a burst {"time": t,
// "count": n} or [t, n], and the enums are their names ("Circle", "World") or numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/System.h"

namespace engine {

class Texture;

// A value drawn for each particle, uniform in [min, max]; min == max is a constant.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;

  constexpr ParticleRange() = default;
  constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant converts
  constexpr ParticleRange(float minValue, float maxValue) : min(minValue), max(maxValue) {}
  constexpr bool IsConstant() const { return min == max; }
  constexpr bool operator==(const ParticleRange& o) const { return min == o.min && max == o.max; }
};

enum class ParticleColorMode : int32_t {
  Color = 0,                   // every particle starts with colorMin
  RandomBetweenTwoColors = 1,  // each particle: a random blend of colorMin and colorMax
};

// The start colour of new particles.
struct ParticleColor {
  ParticleColorMode mode = ParticleColorMode::Color;
  Color colorMin = Color::White();
  Color colorMax = Color::White();

  ParticleColor() = default;
  ParticleColor(const Color& color) : colorMin(color), colorMax(color) {}  // NOLINT: a colour converts
  static ParticleColor RandomBetween(const Color& a, const Color& b) {
    ParticleColor c(a);
    c.mode = ParticleColorMode::RandomBetweenTwoColors;
    c.colorMax = b;
    return c;
  }
  // The fixed colour (the first of the two in the random mode).
  const Color& GetColor() const { return colorMin; }
  // The colour for a blend factor t in [0, 1]; the fixed colour ignores t.
  Color Evaluate(float t) const {
    return mode == ParticleColorMode::RandomBetweenTwoColors ? Color::Lerp(colorMin, colorMax, t) : colorMin;
  }
  bool operator==(const ParticleColor& o) const {
    return mode == o.mode && colorMin == o.colorMin && colorMax == o.colorMax;
  }
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int32_t count = 0;
  bool operator==(const ParticleBurst& o) const { return time == o.time && count == o.count; }
};

enum class ParticleShapeType : int32_t { Point = 0, Circle = 1, Cone = 2 };
enum class ParticleSimulationSpace : int32_t { Local = 0, World = 1 };
enum class ParticleStopBehavior : int32_t {
  StopEmitting = 0,          // live particles run out
  StopEmittingAndClear = 1,  // live particles vanish at once
};

// One live particle. Position and velocity are in the simulation space: the node's local
// frame with Local simulation, the world with World simulation.
struct Particle {
  Vector2 position;
  Vector2 velocity;
  float rotation = 0.0f;  // degrees, counter-clockwise
  float startSize = 1.0f;
  Color startColor = Color::White();
  float startLifetime = 1.0f;
  float age = 0.0f;  // seconds since emission
};

class ParticleSystem : public Renderer {
  ENGINE_COMPONENT(ParticleSystem, Renderer)

 public:
  ParticleSystem() = default;

  // Smallest cycle, so a zero duration cannot stall a step.
  static constexpr float kMinDuration = 0.05f;
  static constexpr int32_t kMaxParticlesLimit = 100000;
  static constexpr float kGravity = 9.81f;

  // ---- playback ----
  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the live particles; emission goes on.
  void Clear();
  // Freezes the simulation; Play resumes it.
  void Pause();
  // Clears and starts afresh (a new random seed).
  void Restart();
  // Runs `seconds` of simulation at once (in steps of at most 1/30 s) and leaves the system
  // paused; with restart it first clears and starts afresh. Play goes on from there.
  void Simulate(float seconds, bool restart = true);
  // Emits `count` particles now (capped by maxParticles), whether playing or not.
  void Emit(int32_t count);

  bool IsPlaying() const { return !paused && IsAlive(); }
  bool IsEmitting() const { return emitting; }
  bool IsPaused() const { return paused; }
  // Emitting, or has live particles (paused or not).
  bool IsAlive() const { return emitting || !particles.empty(); }
  bool IsStopped() const { return !IsAlive(); }
  int32_t GetParticleCount() const { return static_cast<int32_t>(particles.size()); }
  // Seconds into the current cycle (the start delay not counted).
  float GetTime() const { return cycleTime; }
  const std::vector<Particle>& GetParticles() const { return particles; }
  // Where a particle is in the world and how it is drawn now.
  Vector2 GetWorldPosition(const Particle& particle) const;
  Color GetCurrentColor(const Particle& particle) const;
  float GetCurrentSize(const Particle& particle) const;

  // ---- main settings ----
  // Seconds per cycle (at least kMinDuration is used). Default 5.
  float GetDuration() const { return duration; }
  void SetDuration(float value) { duration = value; }
  // Default true.
  bool GetLooping() const { return looping; }
  void SetLooping(bool value) { looping = value; }
  // Starts when it becomes active and enabled. Default true.
  bool GetPlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }
  // Seconds between a fresh start and the first cycle. Default 0.
  float GetStartDelay() const { return startDelay; }
  void SetStartDelay(float value) { startDelay = value; }
  // Seconds a particle lives; 0 or less emits nothing. Default 5.
  const ParticleRange& GetStartLifetime() const { return startLifetime; }
  void SetStartLifetime(const ParticleRange& value) { startLifetime = value; }
  // Local units per second along the shape's direction. Default 5.
  const ParticleRange& GetStartSpeed() const { return startSpeed; }
  void SetStartSpeed(const ParticleRange& value) { startSpeed = value; }
  // Height in local units. Default 1.
  const ParticleRange& GetStartSize() const { return startSize; }
  void SetStartSize(const ParticleRange& value) { startSize = value; }
  // Degrees, counter-clockwise. Default 0.
  const ParticleRange& GetStartRotation() const { return startRotation; }
  void SetStartRotation(const ParticleRange& value) { startRotation = value; }
  // Default white. Applies to particles emitted from now on.
  const ParticleColor& GetStartColor() const { return startColor; }
  void SetStartColor(const ParticleColor& value) { startColor = value; }
  // Multiplier on world gravity. Default 0.
  float GetGravityModifier() const { return gravityModifier; }
  void SetGravityModifier(float value) { gravityModifier = value; }
  // Default Local.
  ParticleSimulationSpace GetSimulationSpace() const { return simulationSpace; }
  void SetSimulationSpace(ParticleSimulationSpace value) { simulationSpace = value; }
  // Live particles at most (0..kMaxParticlesLimit); emission beyond is dropped. Default 1000.
  int32_t GetMaxParticles() const { return maxParticles; }
  void SetMaxParticles(int32_t value) { maxParticles = value; }
  // Steps by the unscaled frame time. Default false.
  bool GetUseUnscaledTime() const { return useUnscaledTime; }
  void SetUseUnscaledTime(bool value) { useUnscaledTime = value; }
  // Default true: each fresh start draws its seed from Random.
  bool GetAutoRandomSeed() const { return autoRandomSeed; }
  void SetAutoRandomSeed(bool value) { autoRandomSeed = value; }
  // The seed used when autoRandomSeed is off.
  uint32_t GetRandomSeed() const { return randomSeed; }
  void SetRandomSeed(uint32_t value) { randomSeed = value; }

  // ---- over lifetime: blends from the first value at birth to the second at death ----
  // Multiplies the start colour. Default white to white.
  const Color& GetColorOverLifetimeStart() const { return colorOverLifetimeStart; }
  const Color& GetColorOverLifetimeEnd() const { return colorOverLifetimeEnd; }
  void SetColorOverLifetime(const Color& start, const Color& end) {
    colorOverLifetimeStart = start;
    colorOverLifetimeEnd = end;
  }
  // Multiplies the start size. Default 1 to 1.
  float GetSizeOverLifetimeStart() const { return sizeOverLifetimeStart; }
  float GetSizeOverLifetimeEnd() const { return sizeOverLifetimeEnd; }
  void SetSizeOverLifetime(float start, float end) {
    sizeOverLifetimeStart = start;
    sizeOverLifetimeEnd = end;
  }

  // ---- emission ----
  // Particles per second during a cycle. Default 10.
  float GetRateOverTime() const { return rateOverTime; }
  void SetRateOverTime(float value) { rateOverTime = value; }
  // Bursts at or after the cycle's end never fire. Default none.
  const std::vector<ParticleBurst>& GetBursts() const { return bursts; }
  void SetBursts(const std::vector<ParticleBurst>& value) { bursts = value; }

  // ---- shape ----
  // Default Cone, radius 1, angle 25.
  ParticleShapeType GetShapeType() const { return shapeType; }
  void SetShapeType(ParticleShapeType value) { shapeType = value; }
  float GetShapeRadius() const { return shapeRadius; }
  void SetShapeRadius(float value) { shapeRadius = value; }
  // Cone half-angle in degrees (0..90 is used).
  float GetShapeAngle() const { return shapeAngle; }
  void SetShapeAngle(float value) { shapeAngle = value; }

  // ---- look ----
  // Null draws the default soft dot.
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
  // The soft round white dot drawn without a sprite (made once, shared).
  static const std::shared_ptr<Texture>& GetDefaultTexture();

  void Render(RenderSink& sink) const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulationSystem;

  // Advances the simulation (ages, moves, emits); nothing while paused.
  void Step(float deltaTime);
  void StartFresh();
  void Register();
  void AdvanceParticles(float deltaTime);
  void RunEmission(float deltaTime);
  void EmitNow(int32_t count);
  float EffectiveDuration() const;
  int32_t EffectiveMaxParticles() const;

  // Settings (serialised).
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  ParticleRange startRotation{0.0f};
  ParticleColor startColor;
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd = Color::White();
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;
  float gravityModifier = 0.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int32_t maxParticles = 1000;
  bool useUnscaledTime = false;
  bool autoRandomSeed = true;
  uint32_t randomSeed = 0;
  std::shared_ptr<Sprite> sprite;

  // Live state (not copied).
  std::vector<Particle> particles;
  RandomStream random;
  bool emitting = false;
  bool paused = false;
  bool registered = false;
  float delayElapsed = 0.0f;
  float cycleTime = 0.0f;
  float emitAccumulator = 0.0f;
};

// Steps the playing particle systems of the engine after the tweens.
class ParticleSimulationSystem : public EngineSystem {
 public:
  int32_t Order() const override { return 30; }
  void OnAfterUpdate() override;
  // Systems stepped each frame: those playing or paused.
  int32_t GetRunningCount() const;

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem* system);
  std::vector<Ref<ParticleSystem>> running;
};

// ---- prefab field formats ----

template <>
struct FieldTraits<ParticleRange> {
  static void Copy(const ParticleRange& s, ParticleRange& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, ParticleRange& d, LoadContext& ctx, std::string& e);
};
template <>
struct FieldTraits<ParticleColor> {
  static void Copy(const ParticleColor& s, ParticleColor& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, ParticleColor& d, LoadContext& ctx, std::string& e);
};
template <>
struct FieldTraits<ParticleBurst> {
  static void Copy(const ParticleBurst& s, ParticleBurst& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, ParticleBurst& d, LoadContext& ctx, std::string& e);
};
template <>
struct FieldTraits<ParticleShapeType> {
  static void Copy(const ParticleShapeType& s, ParticleShapeType& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, ParticleShapeType& d, LoadContext& ctx, std::string& e);
};
template <>
struct FieldTraits<ParticleSimulationSpace> {
  static void Copy(const ParticleSimulationSpace& s, ParticleSimulationSpace& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, ParticleSimulationSpace& d, LoadContext& ctx, std::string& e);
};

}  // namespace engine
