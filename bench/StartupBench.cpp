// Start-up to the map screen: engine and boot scene, the start-up chain on the built
// content, splash, curtain and title screen, a tap on start, and the curtain again, until the
// map shows. Headless on the test clock, so every run draws the same frames; the time is the
// wall time those frames take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/GameBenchSupport.h"

namespace {

void BM_StartToMap(benchmark::State& state) {
  int32_t frames = 0;
  double titleSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto run = std::make_unique<gamebench::GameRun>();
    if (!run->ok || !run->RunUntilShown("MainView")) {
      state.SkipWithError("the title screen did not show");
      break;
    }
    const auto title = std::chrono::steady_clock::now();
    run->Tap(gamebench::START_X, gamebench::START_Y);
    if (!run->RunUntilShown("MapView")) {
      state.SkipWithError("the map did not show");
      break;
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    titleSeconds = std::chrono::duration<double>(title - start).count();
    frames = run->eng->GetTimeState().frameCount;
    run.reset();
  }
  state.counters["frames_to_map"] = frames;
  state.counters["seconds_to_title"] = titleSeconds;
}

BENCHMARK(BM_StartToMap)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
