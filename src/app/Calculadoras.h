// The calculator definitions of each topic, gathered into one table.
#pragma once
#include <vector>

#include "app/PatronCalculadora.h"

namespace cargas::app {

std::vector<Calculadora> calculadorasFuerza();

}  // namespace cargas::app
