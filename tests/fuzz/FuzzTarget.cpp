/*
 * Collects targets as their static Registration objects are constructed, then finds and runs them.
 * A failed check throws through Fail, and RunOne turns it into returned text.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <exception>

namespace fuzz {

namespace {

std::vector<Target>& Registry() {
  // Built on first use, so registrations in other source files may run in any order.
  static std::vector<Target> targets;
  return targets;
}

}  // namespace

Registration::Registration(const char* name, void (*run)(Input), void (*setUp)()) {
  Registry().push_back(Target{name, run, setUp});
}

const std::vector<Target>& Targets() { return Registry(); }

const Target* FindTarget(const std::string& name) {
  for (const Target& t : Registry()) {
    // The pointer goes stale if a later registration grows the vector.
    if (t.name == name) return &t;
  }
  return nullptr;
}

void Fail(const char* what, const char* file, int line) {
  throw Violation(std::string(file) + ":" + std::to_string(line) + ": does not hold: " + what);
}

std::optional<std::string> RunOne(const Target& target, Input input) {
  // Violation is itself a std::exception, so its handler must come first.
  try {
    target.run(input);
  } catch (const Violation& v) {
    return std::string(v.what());
  } catch (const std::exception& e) {
    return "an exception escaped the reader: " + std::string(e.what());
  } catch (...) {
    return std::string("an exception of an unknown type escaped the reader");
  }
  return std::nullopt;
}

std::string AsText(Input input) {
  return std::string(reinterpret_cast<const char*>(input.data()), input.size());
}

}  // namespace fuzz
