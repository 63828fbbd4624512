// contentc: builds the content folder from the content sources.
//   contentc [--source DIR] [--out DIR] [--no-cache] [--jobs N] [--verbose]
// Exit status: 0 done, 1 a source has errors (each printed as file:line: message), 2 bad
// arguments.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/contentc/Pipeline.h"

#ifndef CONTENTC_DEFAULT_SOURCE
// Must be a string literal if the build defines it, as it serves both as a path and as a printf
// argument.
#define CONTENTC_DEFAULT_SOURCE "content"
#endif

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: contentc [--source DIR] [--out DIR] [--no-cache] [--jobs N] [--verbose]\n"
               "  --source DIR  content sources (default %s)\n"
               "  --out DIR     content folder to write (default: content-out)\n",
               CONTENTC_DEFAULT_SOURCE);
}
}  // namespace

int main(int argc, char** argv) {
  contentc::PipelineOptions options;
  options.source = CONTENTC_DEFAULT_SOURCE;
  options.out = "content-out";
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Captures i by reference and moves it on, so the loop doesn't read the value as an option.
    // The next argument is taken whatever it looks like: "--out --verbose" names a folder
    // "--verbose".
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "contentc: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--source") {
      options.source = value();
    } else if (arg == "--out") {
      options.out = value();
    } else if (arg == "--no-cache") {
      options.useCache = false;
    } else if (arg == "--jobs") {
      options.jobs = std::atoi(value());
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "contentc: unknown argument '%s'\n", arg.c_str());
      Usage();
      return 2;
    }
  }

  contentc::PipelineResult result;
  // An exception ends the run with a single message, while errors collected in the result are
  // printed one by one below.
  try {
    result = contentc::RunPipeline(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentc: %s\n", e.what());
    return 1;
  }
  // Errors go to stderr, which leaves stdout to the summary line.
  for (const contentc::Diagnostic& d : result.errors) std::fprintf(stderr, "%s\n", d.Format().c_str());
  if (!result.Ok()) {
    std::fprintf(stderr, "contentc: %zu error(s)\n", result.errors.size());
    return 1;
  }
  // A run that wrote and removed nothing stays silent unless --verbose is given.
  if (verbose || result.written > 0 || result.removed > 0) {
    std::printf("contentc: %d sources, %d outputs, %d written, %d removed, %d unchanged sources skipped\n",
                result.sources, result.outputs, result.written, result.removed, result.reused);
  }
  return 0;
}
