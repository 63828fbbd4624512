// libFuzzer's entry points for the one target linked into this executable.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTarget.h"

namespace {

const fuzz::Target& OnlyTarget() {
  const auto& targets = fuzz::Targets();
  // With none, front() would be undefined; with two, one would silently go unrun.
  if (targets.size() != 1) {
    std::fprintf(stderr, "fuzz: %zu targets linked, expected one\n", targets.size());
    std::abort();
  }
  return targets.front();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const fuzz::Target& target = OnlyTarget();
  if (target.setUp) target.setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<std::string> fault = fuzz::RunOne(OnlyTarget(), fuzz::Input(data, size));
  // RunOne has already turned exceptions into text, so the abort is what makes libFuzzer record
  // this input as a crash; returning 0 would count it as passed.
  if (fault) {
    std::fprintf(stderr, "fuzz fault: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
