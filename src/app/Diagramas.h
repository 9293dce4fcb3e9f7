// What each calculator's diagram shows: the charges, points and vectors of the fields
// as they stand, read as Calculate reads them and computed by the same calculators, in
// the user's language.
#pragma once

#include "app/Catalogo.h"
#include "diagram/Diagram.h"
#include "runtime/Language.h"

namespace cargas::app {

class ControladorPrincipal;

// The problem typed on the calculator screen `p`; an empty problem (with its invitation)
// when nothing is typed yet.
diagram::Problem problemaDe(ControladorPrincipal& c, const Pantalla& p);

// The language of the screen shown, which the panel's texts follow.
rt::Language idiomaMostrado(ControladorPrincipal& c);

// The screens that have a diagram.
bool tieneDiagrama(const Pantalla& p);

}  // namespace cargas::app
