#pragma once
// A fixture for pipeline tests: a throw-away folder whose src/ the test fills, and the
// pipeline run from it into a folder beside it.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/TempTree.h"
#include "tools/contentc/Pipeline.h"

namespace contentc::testing {

class PipelineFixture : public ::testing::Test {
 protected:
  PipelineResult Run(const std::string& out = "out", bool cache = true) {
    PipelineOptions options;
    options.source = tree.root / "src";
    options.out = tree.root / out;
    options.useCache = cache;
    return RunPipeline(options);
  }

  static std::string Errors(const PipelineResult& r) {
    std::string text;
    for (const Diagnostic& d : r.errors) text += d.Format() + "\n";
    return text;
  }

  TempTree tree;
};

}  // namespace contentc::testing
