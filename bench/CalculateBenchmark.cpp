// What keeping the derivation record costs a Calculate: the superposition calculators' compute
// and format (every shown number) against the same arithmetic written lean, keeping only the
// sum, beside them in one run (the lean copies are the baseline only); and the whole Calculate
// of the app (a tap through the headless front end: read the fields, compute, write the results),
// against which that difference is put: "whole / (whole - extra cost of the record)".
#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "BenchRatios.h"
#include "calc/Energy.h"
#include "calc/Force.h"
#include "calc/Work.h"
#include "explain/Explain.h"
#include "explain/StepsLayout.h"
#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "numeric/NotacionCientifica.h"
#include "numeric/RedondearNumero.h"

namespace {

using cargas::calc::isPresent;
using cargas::calc::length;
using cargas::calc::PointCharge;
using cargas::calc::Vec3;
using cargas::numeric::redondear_numero;

// Not const: each iteration hides them from the optimiser, so neither side is folded away.
double k = 9e9;
// kScreens repeats these values and those of kSources, kA and kB as field text. main subtracts
// times measured here from whole Calculates measured there, so change both together.
PointCharge kCharge1{2e-6, {0.1, 0.2, -0.3}};
// No two charges share a position, and none sits on kCharge1, kA or kB, so the lean loops don't
// divide by a zero distance.
std::array<PointCharge, 4> kSources{
    {{1e-6, {0, 0, 0}}, {-2e-6, {0.03, 0.04, 0}}, {3e-9, {-1, 2, 0.5}}, {-4e-12, {0.002, -0.7, 1.1}}}};

Vec3 kA{0.5, 0.5, 0.5}, kB{-0.2, 0.1, 0.9};

// Must run at the start of each iteration. Without it the compiler could treat the inputs as known
// and compute a result once for the whole loop.
void hideInputs() {
  benchmark::DoNotOptimize(k);
  benchmark::DoNotOptimize(kCharge1);
  benchmark::DoNotOptimize(kSources);
  benchmark::DoNotOptimize(kA);
  benchmark::DoNotOptimize(kB);
  benchmark::ClobberMemory();
}

// Both force benchmarks format through this, so the cost of the text is on both sides and cancels
// in their difference.
std::string shownVector(Vec3 v) {
  return "( " + redondear_numero(v.x) + " , " + redondear_numero(v.y) + " , " + redondear_numero(v.z) + " ) N";
}

// The sums as they were computed before the record: same operations, same order, no terms kept.
Vec3 leanNetForce(double scale, Vec3 target, std::span<const PointCharge> sources) {
  // Empty until the first term, which is stored as it is. Starting from 0.0 would add one more
  // operation and turn a term of -0.0 into 0.0.
  std::optional<Vec3> sum;
  for (const PointCharge& s : sources) {
    const Vec3 r = target - s.r;
    double d = length(r);
    // With the first source, scale is 9e9 * 2e-6 = 18000 and d * d is 0.14, so size is 0.018 /
    // 0.14, about 0.129; the x term is then 0.129 * 0.1 / 0.374, about 0.034.
    double size = (scale * s.q) / (d * d);
    // A charge that isPresent rejects still enters the sum, as a zero term. Setting d to 1 keeps
    // the next line from computing 0 / 0 when that charge lies on the target.
    if (!isPresent(s.q)) size = 0.0, d = 1.0;
    const Vec3 t{(size * r.x) / d, (size * r.y) / d, (size * r.z) / d};
    sum = sum ? Vec3{sum->x + t.x, sum->y + t.y, sum->z + t.z} : t;
  }
  return sum.value_or(Vec3{0, 0, 0});
}

// Leaves out the factor k, which callers apply once to the sum. The result is empty when no source
// contributes, and callers turn that into 0.
std::optional<double> leanChargeOverDistance(Vec3 at, std::span<const PointCharge> sources, std::size_t skip) {
  std::optional<double> sum;
  for (std::size_t j = 0; j < sources.size(); ++j) {
    // Tested before the division: in the energy sum the skipped source is the one at the point
    // itself, at distance 0.
    if (j == skip || !isPresent(sources[j].q)) continue;
    const double t = sources[j].q / length(at - sources[j].r);
    sum = sum ? *sum + t : t;
  }
  return sum;
}

void BM_NetForce_record(benchmark::State& state) {
  for (auto _ : state) {
    hideInputs();
    benchmark::DoNotOptimize(shownVector(cargas::calc::netForceOnCharge1(k, kCharge1, kSources).F1));
  }
}

void BM_NetForce_lean(benchmark::State& state) {
  for (auto _ : state) {
    hideInputs();
    benchmark::DoNotOptimize(shownVector(leanNetForce(k * kCharge1.q, kCharge1.r, kSources)));
  }
}

void BM_SystemEnergy_record(benchmark::State& state) {
  for (auto _ : state) {
    hideInputs();
    benchmark::DoNotOptimize(" " + redondear_numero(cargas::calc::systemEnergy(k, kSources).E) + " J");
  }
}

// Each pair is met twice, once from either charge, and the 0.5 makes up for it. The first two
// sources, 0.05 apart, give -0.18 J each way, together -0.36 J, which is k * q1 * q2 / d.
void BM_SystemEnergy_lean(benchmark::State& state) {
  for (auto _ : state) {
    hideInputs();
    double E = 0;
    for (std::size_t i = 0; i < kSources.size(); ++i) {
      const double V = k * leanChargeOverDistance(kSources[i].r, kSources, i).value_or(0.0);
      E = i == 0 ? (0.5 * kSources[i].q) * V : E + (0.5 * kSources[i].q) * V;
    }
    benchmark::DoNotOptimize(" " + redondear_numero(E) + " J");
  }
}

void BM_Work_record(benchmark::State& state) {
  for (auto _ : state) {
    hideInputs();
    const auto w = cargas::calc::workBetweenPoints(k, 1e-9, kA, false, kB, false, kSources);
    benchmark::DoNotOptimize("VA= " + redondear_numero(w.VA) + " V        VB= " + redondear_numero(w.VB) + " V");
    benchmark::DoNotOptimize(" " + redondear_numero(w.W) + " J");
  }
}

void BM_Work_lean(benchmark::State& state) {
  for (auto _ : state) {
    hideInputs();
    // Converted to std::size_t, -1 is the largest value, which no index reaches, so no source is
    // skipped.
    const double VA = k * leanChargeOverDistance(kA, kSources, static_cast<std::size_t>(-1)).value_or(0.0);
    const double VB = k * leanChargeOverDistance(kB, kSources, static_cast<std::size_t>(-1)).value_or(0.0);
    // The moved charge 1e-9 is the one given to workBetweenPoints in BM_Work_record; the two must
    // stay equal.
    const double W = 1e-9 * (VB - VA);
    benchmark::DoNotOptimize("VA= " + redondear_numero(VA) + " V        VB= " + redondear_numero(VB) + " V");
    benchmark::DoNotOptimize(" " + redondear_numero(W) + " J");
  }
}

// A whole Calculate: a tap on the screen's button with its fields filled, through the app.
struct Screen {
  const char* scene;
  const char* button;
  std::vector<std::string> fields;
};
// The position here is the benchmark's argument: entry 2 is reported as BM_WholeCalculate/2, a
// name that kComparisons and main look up. Append new screens rather than reordering.
const Screen kScreens[] = {
    {"0113_menu_fuerza",
     "calcularFuerza2_btn",
     {"cajaq1 2E-6", "cajaq2 1E-6", "cajaq3 -2E-6", "cajaq4 3E-9", "cajaq5 -4E-12", "cajax1 0.1", "cajay1 0.2",
      "cajaz1 -0.3", "cajax3 0.03", "cajay3 0.04", "cajax4 -1", "cajay4 2", "cajaz4 0.5", "cajax5 0.002", "cajay5 -0.7",
      "cajaz5 1.1"}},
    {"0143_menu_energia",
     "calcularEnergia2_btn",
     {"cajaq1 1E-6", "cajaq2 -2E-6", "cajaq3 3E-9", "cajaq4 -4E-12", "cajax2 0.03", "cajay2 0.04", "cajax3 -1",
      "cajay3 2", "cajaz3 0.5", "cajax4 0.002", "cajay4 -0.7", "cajaz4 1.1"}},
    {"0144_menu_energia",
     "calcularEnergia4_btn",
     {"cajaQ 1E-9", "cajaq1 1E-6", "cajaq2 -2E-6", "cajaq3 3E-9", "cajaq4 -4E-12", "cajaxA 0.5", "cajayA 0.5",
      "cajazA 0.5", "cajaxB -0.2", "cajayB 0.1", "cajazB 0.9", "cajax2 0.03", "cajay2 0.04", "cajax3 -1", "cajay3 2",
      "cajaz3 0.5", "cajax4 0.002", "cajay4 -0.7", "cajaz4 1.1"}},
};

// Ends the program on a failed command, so a mistyped scene or field name can't leave the
// benchmark timing the wrong screen. The string stream made here is part of each timed tap.
void command(cargas::frontend::App& app, const std::string& line) {
  std::ostringstream ignored;
  std::string error;
  if (!cargas::frontend::runCommand(app, line, ignored, error)) {
    std::fprintf(stderr, "bench_calculate: '%s': %s\n", line.c_str(), error.c_str());
    std::exit(1);
  }
}

// Timing starts at the loop, so building the app and filling the fields are not counted. The
// fields must be set after goto, since they belong to the scene it opens.
void BM_WholeCalculate(benchmark::State& state) {
  const Screen& screen = kScreens[state.range(0)];
  cargas::frontend::AppOptions options;
  options.assetsDir = std::getenv("CARGAS_ASSETS") != nullptr ? std::getenv("CARGAS_ASSETS") : "assets";
  options.dataDir = (std::filesystem::temp_directory_path() / "cargas-bench-calculate").string();
  std::filesystem::create_directories(options.dataDir);
  cargas::frontend::App app(options);
  command(app, "settle");
  command(app, std::string("goto ") + screen.scene);
  for (const std::string& f : screen.fields) command(app, "set " + f);
  const std::string tap = std::string("tap ") + screen.button;
  for (auto _ : state) command(app, tap);
}

BENCHMARK(BM_WholeCalculate)->Arg(0)->Arg(1)->Arg(2);

// The busiest worked solution: the work screen with four source charges and both points
// finite, its steps written from the record with the real templates and laid out as lines.
void BM_Steps144(benchmark::State& state) {
  cargas::rt::SceneLibrary library;
  cargas::frontend::loadAssets(std::getenv("CARGAS_ASSETS") != nullptr ? std::getenv("CARGAS_ASSETS") : "assets",
                               library);
  // Holds a reference to library, which therefore has to outlive every call that uses these texts.
  const cargas::explain::Texts texts = [&](const std::string& key) {
    return library.text(key, cargas::rt::Language::English);
  };
  using cargas::explain::Typed;
  // Pairs a value with its formatted text, so the entry holds both forms of the same number.
  const auto typed = [](double v) { return Typed{cargas::numeric::redondear_numero(v), v}; };
  cargas::explain::Entry in;
  for (const PointCharge& s : kSources) {
    in.q.push_back({typed(s.q), 1});
    in.r.push_back({{typed(s.r.x), typed(s.r.y), typed(s.r.z)}, 1, false});
  }
  in.Q = {typed(1e-9), 1};
  in.A = {{typed(kA.x), typed(kA.y), typed(kA.z)}, 1, false};
  in.B = {{typed(kB.x), typed(kB.y), typed(kB.z)}, 1, false};
  for (auto _ : state) {
    hideInputs();
    // Computed inside the loop, so this benchmark's time covers the calculation as well as writing
    // and laying out the steps.
    const auto w = cargas::calc::workBetweenPoints(k, 1e-9, kA, false, kB, false, kSources);
    const auto steps = cargas::explain::explainWork(w, in, texts);
    benchmark::DoNotOptimize(cargas::explain::layOutSteps(steps.steps, 744, 14));
  }
}

BENCHMARK(BM_Steps144);
// Registered under the function's own name. Renaming one means changing the strings in
// kComparisons and the prefixes in main.
BENCHMARK(BM_NetForce_record);
BENCHMARK(BM_NetForce_lean);
BENCHMARK(BM_SystemEnergy_record);
BENCHMARK(BM_SystemEnergy_lean);
BENCHMARK(BM_Work_record);
BENCHMARK(BM_Work_lean);

constexpr cargas::bench::Comparison kComparisons[] = {
    {"calculate_with_record/lean[113]", "BM_NetForce_record", "BM_NetForce_lean"},
    {"calculate_with_record/lean[143]", "BM_SystemEnergy_record", "BM_SystemEnergy_lean"},
    {"calculate_with_record/lean[144]", "BM_Work_record", "BM_Work_lean"},
    // Against the whole Calculate of the same screen.
    {"steps_built_and_laid_out/calculate[144]", "BM_Steps144", "BM_WholeCalculate/2"},
};

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> medians;
  // On unrecognised arguments this returns 1 with medians still empty; the lookups below then give
  // 0 and no pair is printed.
  const int status = cargas::bench::runAndCompare(argc, argv, kComparisons, &medians);
  const char* pairs[][3] = {{"113", "BM_WholeCalculate/0", "BM_NetForce"},
                            {"143", "BM_WholeCalculate/1", "BM_SystemEnergy"},
                            {"144", "BM_WholeCalculate/2", "BM_Work"}};
  for (const auto& [level, whole, part] : pairs) {
    const double all = medians[whole];
    const double extra = medians[std::string(part) + "_record"] - medians[std::string(part) + "_lean"];
    // Keeps the divisor below positive. With a whole of 10000 ns, a record side of 1500 and a lean
    // side of 1100, extra is 400 and the ratio is 10000 / 9600 = 1.042.
    if (all <= extra || all <= 0) continue;
    std::printf("ratio whole_calculate_with/without_record[%s] %.3f (%.1f ns against %.1f ns)\n", level,
                all / (all - extra), all, all - extra);
  }
  return status;
}
