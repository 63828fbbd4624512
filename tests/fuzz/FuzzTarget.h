#pragma once
// One reader fed with arbitrary bytes. A target registers itself with SP_FUZZ_TARGET; the
// same code runs under libFuzzer (one executable a target, sanitizer build only) and in the
// corpus replay of the ordinary suite (every target, both builds).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

using Input = std::span<const uint8_t>;

struct Target {
  std::string name;
  void (*run)(Input input) = nullptr;
  // Once before the first input (engine, tables); may be null.
  void (*setUp)() = nullptr;
};

// A property that must hold after a read and did not.
class Violation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct Registration {
  Registration(const char* name, void (*run)(Input), void (*setUp)() = nullptr);
};

// In registration order (the order of static initialisation, so not fixed across builds).
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

// Throws Violation naming the property and where it was checked.
void Fail(const char* what, const char* file, int line);

// Runs one input: the text of the fault, or nothing when every property held and no exception
// escaped the reader. A Violation or any other exception is a fault.
std::optional<std::string> RunOne(const Target& target, Input input);

// The input as text, the way the readers take file contents.
std::string AsText(Input input);

}  // namespace fuzz

#define SP_FUZZ_CHECK(cond) \
  do {                      \
    if (!(cond)) ::fuzz::Fail(#cond, __FILE__, __LINE__); \
  } while (false)

// SP_FUZZ_TARGET(name, run[, setUp]): registers the functions under the target's name.
#define SP_FUZZ_TARGET(name, ...) \
  static const ::fuzz::Registration fuzzRegistration_##name(#name, __VA_ARGS__)
