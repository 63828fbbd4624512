// Checks of prefab content beyond JSON syntax. RunPipeline calls the check in
// PipelineOptions::prefabCheck (this one by default) for every parsed .prefab; whatever it
// adds to `out` fails the build, and the prefab is not written.
//
// Nothing is checked yet. The check of component names against the registered component
// types goes here: walk the prefab's nodes, look each component type up, and report an
// unknown one as {file.display, line, "unknown component 'X'"}, with the line found by
// searching file.text for the name.
#include "tools/contentc/Pipeline.h"

namespace contentc {

void DefaultPrefabCheck(const SourceFile& file, const nlohmann::json& prefab, Diagnostics& out) {
  (void)file;
  (void)prefab;
  (void)out;
}

}  // namespace contentc
