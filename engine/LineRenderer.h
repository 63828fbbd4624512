#pragma once
// A polyline through world-space positions (or positions local to the node when
// useWorldSpace is off), drawn as one quad per segment whose width runs linearly from
// startWidth to endWidth along the line, coloured from startColor to endColor. Sorted and
// clipped by its node's world z.
#include <cstdint>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer, Renderer)

 public:
  LineRenderer() = default;

  int32_t GetPositionCount() const { return static_cast<int32_t>(positions.size()); }
  // New positions start at the origin; negative counts become 0.
  void SetPositionCount(int32_t count);
  // Out-of-range indices are ignored (reads give the origin).
  void SetPosition(int32_t index, const Vector3& position);
  Vector3 GetPosition(int32_t index) const;
  void SetPositions(const std::vector<Vector3>& values) { positions = values; }
  const std::vector<Vector3>& GetPositions() const { return positions; }

  float GetStartWidth() const { return startWidth; }
  float GetEndWidth() const { return endWidth; }
  void SetStartWidth(float value) { startWidth = value; }
  void SetEndWidth(float value) { endWidth = value; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }

  const Color& GetStartColor() const { return startColor; }
  const Color& GetEndColor() const { return endColor; }
  void SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
  }
  void SetColor(const Color& value) { startColor = endColor = value; }

  bool GetUseWorldSpace() const { return useWorldSpace; }
  void SetUseWorldSpace(bool value) { useWorldSpace = value; }

  void Render(RenderSink& sink) const override;

 private:
  std::vector<Vector3> positions;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
};

}  // namespace engine
