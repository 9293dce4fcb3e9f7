// The calculator definitions of each topic, gathered into one table, and the naming and
// reading helpers that the topic files share.
#pragma once
#include <initializer_list>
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

// Control names as the screens place them.
using Nombres = std::vector<std::string>;
Nombres camposCarga(int hasta);                 // cajaq1 .. cajaqN
Nombres camposPunto(const std::string& sufijo);  // cajax<s>, cajay<s>, cajaz<s>
Nombres camposPuntos(int desde, int hasta);      // x, y, z of each point in turn
Nombres selectoresCarga(int hasta);              // q1_unidad_btn .. qN_unidad_btn
Nombres selectoresLongitud(int desde, int hasta);  // rN_unidad_btn
Nombres unir(std::initializer_list<Nombres> partes);

// Charges 1..N of a multi-charge screen with their points, scaled: every charge is read
// first, then every point, as these screens read their fields.
std::vector<calc::PointCharge> leerCargas(const Lectura& in, int hasta);

// Steps 1 to 4 of the pattern's Clear over the given controls: white and empty inputs,
// empty results, selectors at their first unit. What else a Clear resets is the caller's.
void vaciar(ControladorPrincipal& c, const Nombres& entradas, const Nombres& resultados, const Nombres& selectores);

}  // namespace cargas::app
