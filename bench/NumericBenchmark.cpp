// Speed of the number layer against the C library on the same inputs: result formatting
// against "%.4e" (the obvious way to get five digits) and reading typed text against strtod.
// Repetitions are interleaved so that a noisy machine slows both sides alike; the ratios of
// the medians are printed at the end, one "ratio" line each, for bench/measure.sh.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "numeric/NotacionCientifica.h"
#include "numeric/RedondearNumero.h"

namespace {

constexpr std::size_t kSamples = 4096;  // a power of two, indexed with a mask

// Calculator-sized results (1e-30 to 1e30, both signs) and doubles from every binary exponent.
std::vector<double> sampleValues(bool anyExponent) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  std::vector<double> values;
  while (values.size() < kSamples) {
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

// What reaches the reader: results of every magnitude as the app shows them ("1.2345E-12",
// "-0.05", "123.45"), or the short things typed on the keypad.
std::vector<std::string> sampleTexts(bool keypadKinds) {
  std::vector<std::string> texts;
  if (keypadKinds) {
    const char* typed[] = {"1E-6", "-2", "3.5E+2", "12"};
    while (texts.size() < kSamples) texts.emplace_back(typed[texts.size() % 4]);
    return texts;
  }
  for (double v : sampleValues(false)) texts.push_back(cargas::numeric::redondear_numero(v));
  return texts;
}

void BM_redondear_numero(benchmark::State& state) {
  const std::vector<double> values = sampleValues(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cargas::numeric::redondear_numero(values[i++ & (kSamples - 1)]));
  }
}

void BM_snprintf_4e(benchmark::State& state) {
  const std::vector<double> values = sampleValues(state.range(0) != 0);
  std::size_t i = 0;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.4e", values[i++ & (kSamples - 1)]);
    benchmark::DoNotOptimize(text);
  }
}

void BM_notacion_cientifica(benchmark::State& state) {
  const std::vector<std::string> texts = sampleTexts(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cargas::numeric::notacion_cientifica(texts[i++ & (kSamples - 1)]));
  }
}

void BM_strtod(benchmark::State& state) {
  const std::vector<std::string> texts = sampleTexts(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(texts[i++ & (kSamples - 1)].c_str(), nullptr));
  }
}

BENCHMARK(BM_redondear_numero)->Arg(0)->Arg(1);
BENCHMARK(BM_snprintf_4e)->Arg(0)->Arg(1);
BENCHMARK(BM_notacion_cientifica)->Arg(0)->Arg(1);
BENCHMARK(BM_strtod)->Arg(0)->Arg(1);

constexpr cargas::bench::Comparison kComparisons[] = {
    {"redondear_numero/snprintf_4e[1e-30..1e30]", "BM_redondear_numero/0", "BM_snprintf_4e/0"},
    {"redondear_numero/snprintf_4e[any_double]", "BM_redondear_numero/1", "BM_snprintf_4e/1"},
    {"notacion_cientifica/strtod[results_1e-30..1e30]", "BM_notacion_cientifica/0", "BM_strtod/0"},
    {"notacion_cientifica/strtod[keypad_texts]", "BM_notacion_cientifica/1", "BM_strtod/1"},
};

}  // namespace

int main(int argc, char** argv) { return cargas::bench::runAndCompare(argc, argv, kComparisons); }
