// The terms of a superposition, one per source charge, kept beside the sum they make so that a
// worked solution can list each contribution and the sum it shows is the sum the result shows.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <span>

#include "calc/PointCharge.h"
#include "calc/Vec3.h"

namespace cargas::calc {

// The most sources any calculator sums over (the screens have at most four).
inline constexpr std::size_t kMaxSources = 4;

struct SourceTerm {
  std::size_t index;   // position of the source in the list given (0-based)
  PointCharge source;  // C, m
  bool present;        // isPresent(source.q)
  bool formed;         // r and d were computed (scalar sums form no distance to an absent source)
  Vec3 r;              // m: target - point of the source
  double d;            // m: |r|
  double size;         // the signed scalar of the term: F_N (N), E_N (N/C), V_N (V) or q_N / d_N (C/m)
  Vec3 vector;         // the term along r, (size × r) / d, for force and field sums; else (0, 0, 0)
};

class SourceTerms {
 public:
  // The next term, for the caller to fill in place; past kMaxSources the last one is reused.
  SourceTerm& add() {
    assert(count_ < kMaxSources && "more sources than any calculator has");
    return terms_[count_ < kMaxSources ? count_++ : kMaxSources - 1];
  }
  void clear() { count_ = 0; }
  std::span<const SourceTerm> list() const { return {terms_.data(), count_}; }
  std::size_t size() const { return count_; }
  const SourceTerm& operator[](std::size_t i) const { return terms_[i]; }

 private:
  // Left unset beyond count_: a Calculate fills only what it uses, and the record must stay cheap.
  std::array<SourceTerm, kMaxSources> terms_;
  std::size_t count_ = 0;
};

// The vector terms added from the left, ((t1 + t2) + t3) + ...; no term gives (0, 0, 0).
Vec3 sumOfVectors(const SourceTerms& terms);

// The sizes of the present terms added from the left; nullopt when none is present.
std::optional<double> sumOfPresentSizes(const SourceTerms& terms);

}  // namespace cargas::calc
