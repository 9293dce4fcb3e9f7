// Compares the formatter with its slow reference on every single-precision value
// widened to double and on random doubles, on every core. Run by hand or by the
// robustness script's long mode; too slow for CTest.
//   check_format [--float32] [--random N] [--edges N] [--seed S] [--threads T]
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "numeric/RedondearNumero.h"
#include "numeric/ReferenceFormat.h"
#include "numeric/ReferenceFormatSample.h"

namespace {

using cargas::numeric::redondear_numero;
namespace reference = cargas::numeric::reference;

// Each worker adds its share once, after its loop, so the count is complete only when the threads
// have been joined.
std::atomic<std::uint64_t> compared{0};
std::atomic<std::uint64_t> mismatches{0};
std::mutex printing;

// Texts are compared rather than doubles, so a NaN input needs no special case.
void check(double v) {
  const std::string expected = reference::formatResult(v);
  const std::string actual = redondear_numero(v);
  if (actual == expected) return;
  // fetch_add returns the count before the addition, so the first 20 mismatches are printed and
  // later ones are only counted. %a shows a finite double exactly.
  if (mismatches.fetch_add(1) < 20) {
    std::lock_guard<std::mutex> lock(printing);
    std::printf("MISMATCH %a: %s, expected %s\n", v, actual.c_str(), expected.c_str());
  }
}

// Runs `part(t)` on T threads and reports how many values it compared and how long it took.
template <typename Part>
void onThreads(const char* what, unsigned threads, Part part) {
  const auto start = std::chrono::steady_clock::now();
  // The counter runs on from one phase to the next, so a phase's own count is a difference. The
  // mismatches printed with it are the running total.
  const std::uint64_t before = compared.load();
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(part, t);
  for (auto& th : pool) th.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %llu values compared in %.1f s, %llu mismatches so far\n", what,
              static_cast<unsigned long long>(compared.load() - before), seconds,
              static_cast<unsigned long long>(mismatches.load()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool float32 = false;
  std::uint64_t random = 0, edges = 0, seed = 20261223;
  // hardware_concurrency may return 0 when the count is unknown, and the shares below divide by
  // the number of threads.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Consumes the next argument by advancing the loop's own index. An option at the end of the
    // line gets 0, which for --random and --edges skips the phase.
    auto value = [&] { return i + 1 < argc ? std::strtoull(argv[++i], nullptr, 10) : 0ull; };
    if (arg == "--float32") float32 = true;
    else if (arg == "--random") random = value();
    else if (arg == "--edges") edges = value();
    else if (arg == "--seed") seed = value();
    else if (arg == "--threads") threads = static_cast<unsigned>(std::max(1ull, value()));
    else {
      std::fprintf(stderr, "usage: check_format [--float32] [--random N] [--edges N] [--seed S] [--threads T]\n");
      return 2;
    }
  }
  if (float32) {
    onThreads("every float32", threads, [threads](unsigned t) {
      const std::uint64_t total = std::uint64_t{1} << 32;
      // Neighbouring threads compute the same bound, so the ranges meet without gap or overlap:
      // with 3 threads they split at 1431655765 and 2863311530. The counter is 64 bits wide
      // because the last bound, 2^32, does not fit in 32.
      const std::uint64_t from = total * t / threads, to = total * (t + 1) / threads;
      for (std::uint64_t bits = from; bits < to; ++bits) check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
      compared += to - from;
    });
  }
  if (random > 0) {
    onThreads("random bit patterns", threads, [=](unsigned t) {
      std::mt19937_64 rng(seed + t);
      // The first threads take the remainder: 10 values on 4 threads are shared as 3, 3, 2 and 2.
      const std::uint64_t n = random / threads + (t < random % threads ? 1 : 0);
      for (std::uint64_t i = 0; i < n; ++i) check(std::bit_cast<double>(rng()));
      compared += n;
    });
  }
  if (edges > 0) {
    onThreads("near halves and edges", threads, [=](unsigned t) {
      // The multiplier keeps the streams of neighbouring seeds apart for up to 7919 threads.
      reference::Sample sample(seed * 7919 + t);
      const std::uint64_t n = edges / threads + (t < edges % threads ? 1 : 0);
      for (std::uint64_t i = 0; i < n; ++i) check(sample.next());
      compared += n;
    });
  }
  std::printf("total: %llu values compared, %llu mismatches\n", static_cast<unsigned long long>(compared.load()),
              static_cast<unsigned long long>(mismatches.load()));
  return mismatches.load() == 0 ? 0 : 1;
}
