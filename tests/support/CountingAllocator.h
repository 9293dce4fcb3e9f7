// Counts the work of a piece of code by what it allocates: a test compares the counts of
// two sizes of input, which never depend on how busy the machine is. Link
// CountingAllocator.cpp into the test executable that uses it.
#pragma once
#include <cstddef>

namespace cargas::testing {

struct Allocations {
  std::size_t count = 0;  // calls of operator new
  std::size_t bytes = 0;  // bytes they asked for
};

// Everything allocated through operator new so far in this process.
Allocations allocationsSoFar();

// What `f` allocates.
template <typename F>
Allocations allocationsOf(F&& f) {
  const Allocations before = allocationsSoFar();
  f();
  const Allocations after = allocationsSoFar();
  return {after.count - before.count, after.bytes - before.bytes};
}

}  // namespace cargas::testing
