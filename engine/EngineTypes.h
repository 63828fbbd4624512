#pragma once
// Registers every engine component type with TypeRegistry, so prefabs can name them. Safe
// to call more than once; prefab loading calls it before the first prefab is read.
namespace engine {

void RegisterEngineTypes();

}  // namespace engine
