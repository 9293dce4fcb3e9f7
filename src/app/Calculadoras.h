// The calculator definitions of each topic, gathered into one table, and the naming and
// reading helpers that the topic files share.
#pragma once
#include <string>
#include <vector>

#include "app/PatronCalculadora.h"
#include "calc/PointCharge.h"

namespace cargas::app {

class ControladorPrincipal;

std::vector<Calculadora> calculadorasFuerza();
std::vector<Calculadora> calculadorasCampo();
std::vector<Calculadora> calculadorasPotencial();
std::vector<Calculadora> calculadorasEnergia();
std::vector<Calculadora> calculadorasVectores();
std::vector<Calculadora> calculadorasUnidades();

// Charges 1..N of a multi-charge screen with their points, scaled: every charge is read
// first, then every point, as these screens read their fields.
std::vector<calc::PointCharge> leerCargas(const Lectura& in, int hasta);

// Steps 1 to 4 of the pattern's Clear over the given controls: white and empty inputs,
// empty results, selectors at their first unit. What else a Clear resets is the caller's.
void vaciar(ControladorPrincipal& c, const Nombres& entradas, const Nombres& resultados, const Nombres& selectores);

}  // namespace cargas::app
