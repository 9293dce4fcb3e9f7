// Speed of result formatting against the C library's "%.4e", the obvious way to get five digits.
// Built on request only (target bench_numeric); not part of the test run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "numeric/RedondearNumero.h"

namespace {

// Calculator-sized results (1e-30 to 1e30, both signs) and doubles from every binary exponent.
std::vector<double> sampleValues(bool anyExponent) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  std::vector<double> values;
  while (values.size() < 4096) {
    double v;
    if (anyExponent) {
      const std::uint64_t bits = random();
      std::memcpy(&v, &bits, sizeof v);
      if (!(v == v) || v - v != 0) continue;  // NaN or infinite
    } else {
      v = std::pow(10.0, exponent(random)) * ((random() & 1) != 0 ? -1 : 1);
    }
    values.push_back(v);
  }
  return values;
}

void BM_redondear_numero(benchmark::State& state) {
  const std::vector<double> values = sampleValues(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cargas::numeric::redondear_numero(values[i++ & 4095]));
  }
}

void BM_snprintf_4e(benchmark::State& state) {
  const std::vector<double> values = sampleValues(state.range(0) != 0);
  std::size_t i = 0;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.4e", values[i++ & 4095]);
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK(BM_redondear_numero)->Arg(0)->Arg(1);
BENCHMARK(BM_snprintf_4e)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
