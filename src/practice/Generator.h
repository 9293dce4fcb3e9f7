// Builds the problem a code names: the same code gives the same problem everywhere.
#pragma once

#include <optional>
#include <string_view>

#include "practice/Problem.h"

namespace cargas::practice {

// `code` must name a kind (see decodeCode). The numbers are drawn again, from the same seeded
// sequence, until the right answer and every slip the problem can show tell apart.
Problem generate(int code);
std::optional<Problem> generate(std::string_view codeText);

// The code of the problem after `code` in the same topic: the next kind, a new seed. Chains
// are deterministic, so a scripted session sees the same problems on every run.
int nextCode(int code);
// The first code for a topic, varied by how many problems were tried there already.
int firstCode(Topic topic, int tried);

}  // namespace cargas::practice
