#pragma once
// Registers the small animation behaviours (blink, breath, press, drag, float, line,
// fade-and-move, turn, wiggle, pulse) with engine::TypeRegistry, so prefabs can name them.
// Safe to call more than once; call it before the first prefab that uses them is loaded.
namespace core {

void RegisterCoreBehaviourTypes();

}  // namespace core
