#pragma once
// A carrier that drives or glides into the place it brought its riders to: the scene starts
// its arrival after loading a place entered by it. Carrier classes take it beside the item
// base; a kind of carrier without its class has no arrival.
namespace scene {

class MovingCarrier {
 public:
  virtual ~MovingCarrier() = default;

  // Starts the carrier's move: back to its place on arrival (true), off on departure (false).
  virtual void PlayMoveAnim(bool isMoveBack) = 0;
};

}  // namespace scene
