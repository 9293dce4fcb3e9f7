/*
 * Builds the fixed tables that describe the screens, their menu buttons and their navigation, and
 * answers lookups over them by level, scene name or field name. Small builders spell out the
 * numbered field and selector names, `build` assembles the rows from them, and the row table is
 * made once, on first use. Lookups hand back pointers into that one table, so a row's address also
 * serves as its identity. Row order matters as much as content, because timeline frames are
 * counted from it. The last part compares the tables with the scene library and the registered
 * handlers and returns what does not match as text.
 */
#include "app/Catalogo.h"

#include <algorithm>
#include <memory>

#include "runtime/Scene.h"
#include "runtime/SceneLibrary.h"

namespace cargas::app {
namespace {

// The two links hold bare `const char*` pointers, so the names passed in must outlive the row; the
// string literals used in `build` do. `datos` is taken by value and moved, which spares a second
// copy of the name lists.
Calculo calculo(Enlace calcular, Enlace limpiar, Datos datos) { return {calcular, limpiar, std::move(datos)}; }

// A screen whose one calculator has the usual Clear button.
std::vector<Calculo> una(const char* boton, const char* handler, const char* limpiar, Datos datos) {
  // The control name "limpiar_btn" is fixed here, so this suits only screens with a single
  // calculator. Screens 162 and 172 have several and call `calculo` directly, with a numbered
  // Clear button for each one: limpiar1_btn, limpiar2_btn and so on.
  return {calculo({boton, handler}, {"limpiar_btn", limpiar}, std::move(datos))};
}

// An exercise of the unit converter: fields that are both input and result, without units.
Datos sinUnidad(Nombres nombres) { return {Dato{std::move(nombres), ""}}; }

// Runs once, from the static in `pantallas`. The field sets come first as named values because
// some are shared: d112 also serves screen 142, d122 serves 132 and d123 serves 133, so changing
// one of these changes two screens.
std::vector<Pantalla> build() {
  // `unir` keeps the order of its parts, and that order becomes the order of the fields. This one
  // gives cajaq1, cajaq2, then cajax1, cajay1, cajaz1, cajax2, cajay2, cajaz2: eight fields with
  // four selectors.
  const Datos d112 = unir({cargas(2), puntos(1, 2)});
  const Datos d113 = unir({cargas(5), puntos(1, 5)});
  const Datos d122 = unir({cargas(1), puntos(1, 2)});
  // Four charges but five points, so point 5 has no charge of the same number: 4 + 15 = 19 fields.
  // d122 follows the same pattern with one charge and two points.
  const Datos d123 = unir({cargas(4), puntos(1, 5)});
  const Datos d143 = unir({cargas(4), puntos(1, 4)});
  // Q has no number of its own: it takes the fifth charge unit.
  const Datos d144 = unir({{Dato{{"cajaQ"}, "q5_unidad_btn"}, punto("A", "rA_unidad_btn"), punto("B", "rB_unidad_btn")},
                           cargas(4),
                           puntos(1, 4)});

  // Rows are filled by position, in the order `Pantalla` declares its members, so a row that needs
  // a late member must write out the ones before it. Screen 144 passes {} for `acciones` and false
  // for `ejercicios` just to reach its infinity selectors. A new member placed in the middle of
  // the struct would shift these values. Inserting or moving a row also changes the frames that
  // `cuadroDeEscena` works out for the rows after it.
  return {
      {10,
       "010_menu_inicial",
       Tipo::MenuPrincipal,
       -1,
       {{"fuerza_btn", "clickFuerza"},
        {"campo_btn", "clickCampo"},
        {"potencial_btn", "clickPotencial"},
        {"energia_btn", "clickEnergia"},
        {"resumen_btn", "clickResumen"},
        {"vectores_btn", "clickVectores"},
        {"unidades_btn", "clickUnidades"},
        {"practicar_btn", "clickPracticar"}}},
      {11,
       "011_menu_fuerza",
       Tipo::MenuTema,
       10,
       {{"fuerza1_btn", "clickFuerza1"}, {"fuerza2_btn", "clickFuerza2"}, {"fuerza3_btn", "clickFuerza3"}}},
      {111,
       "0111_menu_fuerza",
       Tipo::Informacion,
       11,
       {{"fuerza1_calculadora1_btn", "pulsar_fuerza_boton11"}, {"fuerza1_calculadora2_btn", "pulsar_fuerza_boton12"}}},
      {112,
       "0112_menu_fuerza",
       Tipo::Calculadora,
       11,
       {{"fuerza2_ecuaciones_btn", "pulsar_fuerza_boton21"}, {"fuerza2_calculadora2_btn", "pulsar_fuerza_boton22"}},
       una("calcularFuerza1_btn", "clickCalcularFuerza1", "limpiar_pantalla12", d112)},
      {113,
       "0113_menu_fuerza",
       Tipo::Calculadora,
       11,
       {{"fuerza3_ecuaciones_btn", "pulsar_fuerza_boton31"}, {"fuerza3_calculadora1_btn", "pulsar_fuerza_boton32"}},
       una("calcularFuerza2_btn", "clickCalcularFuerza2", "limpiar_pantalla13", d113)},
      {12,
       "012_menu_campo",
       Tipo::MenuTema,
       10,
       {{"campo1_btn", "clickCampo1"}, {"campo2_btn", "clickCampo2"}, {"campo3_btn", "clickCampo3"}}},
      {121,
       "0121_menu_campo",
       Tipo::Informacion,
       12,
       {{"campo1_calculadora1_btn", "pulsar_campo_boton11"}, {"campo1_calculadora2_btn", "pulsar_campo_boton12"}}},
      {122,
       "0122_menu_campo",
       Tipo::Calculadora,
       12,
       {{"campo2_ecuaciones_btn", "pulsar_campo_boton21"}, {"campo2_calculadora2_btn", "pulsar_campo_boton22"}},
       una("calcularCampo1_btn", "clickCalcularCampo1", "limpiar_pantalla22", d122)},
      {123,
       "0123_menu_campo",
       Tipo::Calculadora,
       12,
       {{"campo3_ecuaciones_btn", "pulsar_campo_boton31"}, {"campo3_calculadora1_btn", "pulsar_campo_boton32"}},
       una("calcularCampo2_btn", "clickCalcularCampo2", "limpiar_pantalla23", d123)},
      {13,
       "013_menu_potencial",
       Tipo::MenuTema,
       10,
       {{"potencial1_btn", "clickPotencial1"},
        {"potencial2_btn", "clickPotencial2"},
        {"potencial3_btn", "clickPotencial3"}}},
      {131,
       "0131_menu_potencial",
       Tipo::Informacion,
       13,
       {{"potencial1_calculadora1_btn", "pulsar_potencial_boton11"},
        {"potencial1_calculadora2_btn", "pulsar_potencial_boton12"}}},
      {132,
       "0132_menu_potencial",
       Tipo::Calculadora,
       13,
       {{"potencial2_ecuaciones_btn", "pulsar_potencial_boton21"},
        {"potencial2_calculadora2_btn", "pulsar_potencial_boton22"}},
       una("calcularPotencial1_btn", "clickCalcularPotencial1", "limpiar_pantalla32", d122)},
      {133,
       "0133_menu_potencial",
       Tipo::Calculadora,
       13,
       {{"potencial3_ecuaciones_btn", "pulsar_potencial_boton31"},
        {"potencial3_calculadora1_btn", "pulsar_potencial_boton32"}},
       una("calcularPotencial2_btn", "clickCalcularPotencial2", "limpiar_pantalla33", d123)},
      {14,
       "014_menu_energia",
       Tipo::MenuTema,
       10,
       {{"energia1_btn", "clickEnergia1"},
        {"energia2_btn", "clickEnergia2"},
        {"energia3_btn", "clickEnergia3"},
        {"energia4_btn", "clickEnergia4"}}},
      {141,
       "0141_menu_energia",
       Tipo::Informacion,
       14,
       {{"energia1_calculadora1_btn", "pulsar_energia_boton11"},
        {"energia1_calculadora2_btn", "pulsar_energia_boton12"},
        {"energia1_calculadora3_btn", "pulsar_energia_boton13"}}},
      {142,
       "0142_menu_energia",
       Tipo::Calculadora,
       14,
       {{"energia2_ecuaciones_btn", "pulsar_energia_boton21"},
        {"energia2_calculadora2_btn", "pulsar_energia_boton22"},
        {"energia2_calculadora3_btn", "pulsar_energia_boton23"}},
       una("calcularEnergia1_btn", "clickCalcularEnergia1", "limpiar_pantalla42", d112)},
      {143,
       "0143_menu_energia",
       Tipo::Calculadora,
       14,
       {{"energia3_ecuaciones_btn", "pulsar_energia_boton31"},
        {"energia3_calculadora1_btn", "pulsar_energia_boton32"},
        {"energia3_calculadora3_btn", "pulsar_energia_boton33"}},
       una("calcularEnergia2_btn", "clickCalcularEnergia2", "limpiar_pantalla43", d143)},
      {144,
       "0144_menu_energia",
       Tipo::Calculadora,
       14,
       {{"energia4_ecuaciones_btn", "pulsar_energia_boton41"},
        {"energia4_calculadora1_btn", "pulsar_energia_boton42"},
        {"energia4_calculadora2_btn", "pulsar_energia_boton43"}},
       una("calcularEnergia4_btn", "clickCalcularEnergia4", "limpiar_pantalla44", d144),
       {},
       false,
       {"rA_unidad_btn", "rB_unidad_btn"}},
      {151, "0151_menu_resumen", Tipo::Resumen, 10, {}},
      {16,
       "016_menu_vectores",
       Tipo::MenuTema,
       10,
       {{"vectores1_btn", "clickVectores1"}, {"vectores2_btn", "clickVectores2"}}},
      {161, "0161_menu_vectores", Tipo::Informacion, 16, {{"vectores1_calculadora1_btn", "pulsar_vectores_boton11"}}},
      {162,
       "0162_menu_vectores",
       Tipo::Calculadora,
       16,
       {{"vectores2_ecuaciones_btn", "pulsar_vectores_boton21"}},
       {calculo({"calcularVectores1_btn", "clickCalcularVectores1"}, {"limpiar1_btn", "limpiar_pantalla61"},
                puntos(1, 2)),
        // The vector's fields carry no number; its unit is the third length selector.
        calculo({"calcularVectores2_btn", "clickCalcularVectores2"}, {"limpiar2_btn", "limpiar_pantalla62"},
                {punto("", "r3_unidad_btn")})}},
      {17,
       "017_menu_unidades",
       Tipo::MenuTema,
       10,
       {{"unidades1_btn", "clickUnidades1"},
        {"unidades2_btn", "clickUnidades2"},
        {"unidades3_btn", "clickUnidades3"},
        {"unidades4_btn", "clickUnidades4"}}},
      {171,
       "0171_menu_unidades",
       Tipo::Informacion,
       17,
       {{"unidades1_conversor1_btn", "pulsar_unidades1_boton11"},
        {"unidades1_prefijos2_btn", "pulsar_unidades1_boton12"},
        {"unidades1_constantes3_btn", "pulsar_unidades1_boton13"}}},
      {172,
       "0172_menu_unidades",
       Tipo::Conversor,
       17,
       {{"unidades2_unidades1_btn", "pulsar_unidades_boton21"},
        {"unidades2_prefijos2_btn", "pulsar_unidades_boton22"},
        {"unidades2_constantes3_btn", "pulsar_unidades_boton23"}},
       {calculo({"calcularUnidades1_btn", "clickCalcularUnidades1"}, {"limpiar1_btn", "limpiar_pantalla71"},
                sinUnidad({"cajax1", "cajax2", "cajax3"})),
        calculo({"calcularUnidades2_btn", "clickCalcularUnidades2"}, {"limpiar2_btn", "limpiar_pantalla72"},
                sinUnidad({"cajay1", "cajay2"})),
        calculo({"calcularUnidades3_btn", "clickCalcularUnidades3"}, {"limpiar3_btn", "limpiar_pantalla73"},
                sinUnidad({"cajaz1", "cajaz2", "cajaz3", "cajaz4"}))},
       {},
       true},
      {173,
       "0173_menu_unidades",
       Tipo::Prefijos,
       17,
       {{"unidades3_unidades1_btn", "pulsar_unidades_boton31"},
        {"unidades3_conversor2_btn", "pulsar_unidades_boton32"},
        {"unidades3_constantes3_btn", "pulsar_unidades_boton33"}},
       {},
       {{"pause_play", "parar_seguir"}}},
      {174,
       "0174_menu_unidades",
       Tipo::Informacion,
       17,
       {{"unidades4_unidades1_btn", "pulsar_unidades_boton41"},
        {"unidades4_conversor2_btn", "pulsar_unidades_boton42"},
        {"unidades4_prefijos3_btn", "pulsar_unidades_boton43"}}},
      // Practice: its own controls, and two fields typed on the keypad.
      {18,
       "018_practicar",
       Tipo::Practica,
       10,
       {},
       {},
       {{"tema_fuerza_btn", "elegirTemaFuerza"},
        {"tema_campo_btn", "elegirTemaCampo"},
        {"tema_potencial_btn", "elegirTemaPotencial"},
        {"tema_energia_btn", "elegirTemaEnergia"},
        {"tema_vectores_btn", "elegirTemaVectores"},
        {"tema_unidades_btn", "elegirTemaUnidades"},
        {"comprobar_btn", "comprobarRespuesta"},
        {"solucion_btn", "verSolucion"},
        {"siguiente_btn", "siguienteProblema"},
        {"abrir_codigo_btn", "abrirCodigo"},
        {"reiniciar_btn", "pedirReinicio"},
        {"si_reiniciar_btn", "reiniciarProgreso"},
        {"no_reiniciar_btn", "cancelarReinicio"}},
       false,
       {},
       "cajay2",
       {"cajaIntento", "cajaCodigo"},
       "cajaIntento",
       {"comprobar_btn", "practica_veredicto"},
       {"practica_enunciado"}},
  };
}

}  // namespace

// Each charge is one field with its own unit selector: cargas(2) gives cajaq1 with q1_unidad_btn
// and cajaq2 with q2_unidad_btn. Numbering starts at 1, and a `hasta` of zero or less gives an
// empty list.
Datos cargas(int hasta) {
  Datos out;
  for (int n = 1; n <= hasta; ++n)
    out.push_back({{"cajaq" + std::to_string(n)}, "q" + std::to_string(n) + "_unidad_btn"});
  return out;
}

// The three coordinates form one quantity, so a single length unit applies to all of them. The
// suffix need not be a number: "A" gives cajaxA, cajayA, cajazA, and an empty suffix gives plain
// cajax, cajay, cajaz, as the second calculator of screen 162 uses. The selector is passed
// separately because it does not always follow the suffix.
Dato punto(const std::string& sufijo, const std::string& selector) {
  return {{"cajax" + sufijo, "cajay" + sufijo, "cajaz" + sufijo}, selector};
}

// Both ends are included: puntos(1, 2) gives two points, with selectors r1_unidad_btn and
// r2_unidad_btn. If `desde` is greater than `hasta` the list is empty.
Datos puntos(int desde, int hasta) {
  Datos out;
  for (int n = desde; n <= hasta; ++n) out.push_back(punto(std::to_string(n), "r" + std::to_string(n) + "_unidad_btn"));
  return out;
}

// Joins the lists end to end without sorting or removing duplicates. The elements of an
// initializer list are const, so the quantities are copied rather than moved.
Datos unir(std::initializer_list<Datos> partes) {
  Datos out;
  for (const auto& p : partes) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Flattens the quantities to bare field names and keeps their order, so a point contributes its x,
// y and z side by side before the next quantity begins.
Nombres campos(const Datos& datos) {
  Nombres out;
  for (const auto& d : datos) out.insert(out.end(), d.campos.begin(), d.campos.end());
  return out;
}

// Gives one name per quantity, not per field: a point with three fields adds a single selector.
Nombres selectores(const Datos& datos) {
  Nombres out;
  for (const auto& d : datos) {
    // Unit converter quantities have an empty selector. Leaving them out here also lets
    // `selectoresDe` look at the first character of each name without testing for an empty string.
    if (!d.selector.empty()) out.push_back(d.selector);
  }
  return out;
}

// Loose fields come first, then those of each calculator in row order. On screen 162 that is the
// six coordinates of points 1 and 2, followed by cajax, cajay and cajaz.
Nombres Pantalla::campos() const {
  Nombres out = sueltos;
  for (const auto& c : calculos) {
    // The `app::` is needed: inside this member the plain name `campos` finds the member itself,
    // which takes no arguments, and hides the free function.
    const Nombres parte = app::campos(c.datos);
    out.insert(out.end(), parte.begin(), parte.end());
  }
  return out;
}

namespace {
// The selectors of a screen whose name starts with `inicial`: 'q' for charges, 'r' for lengths.
Nombres selectoresDe(const Pantalla& p, char inicial) {
  // Walks the calculators in order, so the result follows the row. Screen 162 gives r1, r2 and r3
  // selectors for 'r' and nothing for 'q'. The split relies on the naming rule of `cargas` and
  // `punto`; a selector starting with another letter would appear in neither list, and
  // `revisarFila` would not check it.
  Nombres out;
  for (const auto& c : p.calculos) {
    for (const auto& s : selectores(c.datos)) {
      if (s.front() == inicial) out.push_back(s);
    }
  }
  return out;
}
}  // namespace

Nombres Pantalla::selectoresCarga() const { return selectoresDe(*this, 'q'); }
Nombres Pantalla::selectoresLongitud() const { return selectoresDe(*this, 'r'); }

// Returns the first calculator that holds the field, so a name repeated in two calculators would
// always lead to the earlier one. Fields in `sueltos`, such as cajaIntento, belong to none and
// give null. The pointer refers into this object's `calculos` and lasts only as long as that
// vector is left unchanged.
const Calculo* Pantalla::calculoDe(const std::string& campo) const {
  for (const auto& c : calculos) {
    for (const auto& d : c.datos) {
      if (std::find(d.campos.begin(), d.campos.end(), campo) != d.campos.end()) return &c;
    }
  }
  return nullptr;
}

// A function-local static is built on the first call, which spares callers any concern about
// initialisation order between source files. The table is const and lives until the program ends,
// so pointers to its rows can be kept.
const std::vector<Pantalla>& pantallas() {
  static const std::vector<Pantalla> table = build();
  return table;
}

// Gives null for a level without a row, so callers must test the result, as the controller's
// `fieldOrder` hook does. A linear search is enough for a table this short.
const Pantalla* pantallaPorNivel(int nivel) {
  for (const auto& p : pantallas()) {
    if (p.nivel == nivel) return &p;
  }
  return nullptr;
}

// Both languages lead to the same row: "010_menu_inicial_EN" and "010_menu_inicial" each give
// level 10. Scenes without a row, such as the intro and the language choice, give null.
const Pantalla* pantallaPorEscena(const std::string& escena) {
  std::string base = escena;
  // Only an ending "_EN" is cut, in exactly that case. The size test keeps `size() - 3` from
  // wrapping around on a short name, and leaves a name that is just "_EN" as it is.
  if (base.size() > 3 && base.compare(base.size() - 3, 3, "_EN") == 0) base.resize(base.size() - 3);
  for (const auto& p : pantallas()) {
    if (base == p.escena) return &p;
  }
  return nullptr;
}

// Each row takes two consecutive frames, the Spanish scene and then the English one, starting
// right after the intro. The first row is at 57 + 1 = 58 with its English scene at 59, the second
// row at 60, and level 12, the sixth row, at 58 + 5 * 2 = 68.
int cuadroDeEscena(const Pantalla& p) {
  int frame = kUltimoCuadroIntro + 1;
  for (const auto& q : pantallas()) {
    // Compares addresses, not contents, so `p` must be a row of `pantallas()` itself. A copy of a
    // row matches nothing and the function returns 0.
    if (&q == &p) return frame;
    frame += 2;
  }
  return 0;
}

// The main menu buttons come first, then those of the topic menus. In each topic menu only the
// first button has the frame 25 flag set. `revisarCatalogo` looks up the frame 19 scene of every
// entry, so renaming a scene in `build` means renaming it here as well.
const std::vector<ClaseMenu>& clasesMenu() {
  static const std::vector<ClaseMenu> table = {
      {"mc_fuerza_btn_3", "mc_fuerza_btn_EN_50", "011_menu_fuerza", false, "fuerza_btn"},
      {"mc_campo_btn_5", "mc_campo_btn_EN_52", "012_menu_campo", false, "campo_btn"},
      {"mc_potencial_btn_7", "mc_potencial_btn_EN_54", "013_menu_potencial", false, "potencial_btn"},
      {"mc_energia_btn_9", "mc_energia_btn_EN_56", "014_menu_energia", false, "energia_btn"},
      {"mc_resumen_btn_11", "mc_resumen_btn_EN_58", "0151_menu_resumen", false, "resumen_btn"},
      {"mc_vectores_btn_15", "mc_vectores_btn_EN_62", "016_menu_vectores", false, "vectores_btn"},
      {"mc_unidades_btn_13", "mc_unidades_btn_EN_60", "017_menu_unidades", false, "unidades_btn"},
      {"mc_practicar_btn_17", "mc_practicar_btn_EN_64", "018_practicar", false, "practicar_btn"},
      {"mc_fuerza1_btn_66", "mc_fuerza1_btn_en_72", "0111_menu_fuerza", true, "fuerza1_btn"},
      {"mc_fuerza2_btn_64", "mc_fuerza2_btn_EN_70", "0113_menu_fuerza", false, "fuerza2_btn"},
      {"mc_fuerza3_btn_68", "mc_fuerza3_btn_EN_74", "0112_menu_fuerza", false, "fuerza3_btn"},
      {"mc_campo1_btn_119", "mc_campo1_btn_EN_125", "0121_menu_campo", true, "campo1_btn"},
      {"mc_campo2_btn_121", "mc_campo2_btn_EN_127", "0122_menu_campo", false, "campo2_btn"},
      {"mc_campo3_btn_117", "mc_campo3_btn_EN_123", "0123_menu_campo", false, "campo3_btn"},
      {"mc_potencial1_btn_140", "mc_potencial1_btn_EN_146", "0131_menu_potencial", true, "potencial1_btn"},
      {"mc_potencial2_btn_138", "mc_potencial2_btn_EN_144", "0132_menu_potencial", false, "potencial2_btn"},
      {"mc_potencial3_btn_136", "mc_potencial3_btn_EN_142", "0133_menu_potencial", false, "potencial3_btn"},
      {"mc_energia1_btn_156", "mc_energia1_btn_EN_164", "0141_menu_energia", true, "energia1_btn"},
      {"mc_energia2_btn_154", "mc_energia2_btn_EN_162", "0142_menu_energia", false, "energia2_btn"},
      {"mc_energia3_btn_152", "mc_energia3_btn_EN_160", "0143_menu_energia", false, "energia3_btn"},
      {"mc_energia4_btn_158", "mc_energia4_btn_EN_166", "0144_menu_energia", false, "energia4_btn"},
      {"mc_vectores1_btn_192", "mc_vectores1_btn_EN_196", "0161_menu_vectores", true, "vectores1_btn"},
      {"mc_vectores2_btn_190", "mc_vectores2_btn_EN_194", "0162_menu_vectores", false, "vectores2_btn"},
      {"mc_unidades1_btn_206", "mc_unidades1_btn_EN_214", "0171_menu_unidades", true, "unidades1_btn"},
      {"mc_unidades2_btn_204", "mc_unidades2_btn_EN_212", "0172_menu_unidades", false, "unidades2_btn"},
      {"mc_unidades3_btn_202", "mc_unidades3_btn_EN_210", "0173_menu_unidades", false, "unidades3_btn"},
      {"mc_unidades4_btn_208", "mc_unidades4_btn_EN_216", "0174_menu_unidades", false, "unidades4_btn"},
  };
  return table;
}

// One entry for each step from a screen of a topic to another screen of that topic, so n linked
// screens need n * (n - 1) entries: four energy screens give 12. Several handlers share one jump:
// both pulsar_fuerza_boton11 and pulsar_fuerza_boton32 use ir0112. Adding a screen to a topic
// means adding entries here and buttons in the rows of `build`.
const std::vector<Navegacion>& navegaciones() {
  static const std::vector<Navegacion> table = {
      {"pulsar_fuerza_boton11", "ir0112", "0112_menu_fuerza"},
      {"pulsar_fuerza_boton12", "ir0113", "0113_menu_fuerza"},
      {"pulsar_fuerza_boton21", "ir0111", "0111_menu_fuerza"},
      {"pulsar_fuerza_boton22", "ir0113", "0113_menu_fuerza"},
      {"pulsar_fuerza_boton31", "ir0111", "0111_menu_fuerza"},
      {"pulsar_fuerza_boton32", "ir0112", "0112_menu_fuerza"},
      {"pulsar_campo_boton11", "ir0122", "0122_menu_campo"},
      {"pulsar_campo_boton12", "ir0123", "0123_menu_campo"},
      {"pulsar_campo_boton21", "ir0121", "0121_menu_campo"},
      {"pulsar_campo_boton22", "ir0123", "0123_menu_campo"},
      {"pulsar_campo_boton31", "ir0121", "0121_menu_campo"},
      {"pulsar_campo_boton32", "ir0122", "0122_menu_campo"},
      {"pulsar_potencial_boton11", "ir0132", "0132_menu_potencial"},
      {"pulsar_potencial_boton12", "ir0133", "0133_menu_potencial"},
      {"pulsar_potencial_boton21", "ir0131", "0131_menu_potencial"},
      {"pulsar_potencial_boton22", "ir0133", "0133_menu_potencial"},
      {"pulsar_potencial_boton31", "ir0131", "0131_menu_potencial"},
      {"pulsar_potencial_boton32", "ir0132", "0132_menu_potencial"},
      {"pulsar_energia_boton11", "ir0142", "0142_menu_energia"},
      {"pulsar_energia_boton12", "ir0143", "0143_menu_energia"},
      {"pulsar_energia_boton13", "ir0144", "0144_menu_energia"},
      {"pulsar_energia_boton21", "ir0141", "0141_menu_energia"},
      {"pulsar_energia_boton22", "ir0143", "0143_menu_energia"},
      {"pulsar_energia_boton23", "ir0144", "0144_menu_energia"},
      {"pulsar_energia_boton31", "ir0141", "0141_menu_energia"},
      {"pulsar_energia_boton32", "ir0142", "0142_menu_energia"},
      {"pulsar_energia_boton33", "ir0144", "0144_menu_energia"},
      {"pulsar_energia_boton41", "ir0141", "0141_menu_energia"},
      {"pulsar_energia_boton42", "ir0142", "0142_menu_energia"},
      {"pulsar_energia_boton43", "ir0143", "0143_menu_energia"},
      {"pulsar_vectores_boton11", "ir0162", "0162_menu_vectores"},
      {"pulsar_vectores_boton21", "ir0161", "0161_menu_vectores"},
      {"pulsar_unidades1_boton11", "ir0172", "0172_menu_unidades"},
      {"pulsar_unidades1_boton12", "ir0173", "0173_menu_unidades"},
      {"pulsar_unidades1_boton13", "ir0174", "0174_menu_unidades"},
      {"pulsar_unidades_boton21", "ir0171", "0171_menu_unidades"},
      {"pulsar_unidades_boton22", "ir0173", "0173_menu_unidades"},
      {"pulsar_unidades_boton23", "ir0174", "0174_menu_unidades"},
      {"pulsar_unidades_boton31", "ir0171", "0171_menu_unidades"},
      {"pulsar_unidades_boton32", "ir0172", "0172_menu_unidades"},
      {"pulsar_unidades_boton33", "ir0174", "0174_menu_unidades"},
      {"pulsar_unidades_boton41", "ir0171", "0171_menu_unidades"},
      {"pulsar_unidades_boton42", "ir0172", "0172_menu_unidades"},
      {"pulsar_unidades_boton43", "ir0173", "0173_menu_unidades"},
  };
  return table;
}

const std::vector<const char*>& simbolosDePiezas() {
  // Every piece crearPiezas prepares; "X_EN" pieces come from the same symbols. The
  // pieces are built only when first shown, so this list is what makes a missing one
  // stop the start rather than show up later as a bare button.
  static const std::vector<const char*> names = {
      "BotonAtras",          "Menu_Btn",      "BotonSalir",     "BotonNoSalir", "BotonFondo",
      "BotonFondoRecortado", "Menu_Menu_Btn", "Menu_Menu2_Btn", "BotonEspanol", "BotonIngles",
      "Menu_K_Btn",          "Menu_K2_Btn",   "Ok_Btn",         "Aviso_K",      "Menu_Texto_Btn"};
  return names;
}

// Matches whole names only, so "onFocus2" is not covered by "onFocus". A handler added here must
// be registered under its plain name, because `handlerEn` will then ask for that name in both
// languages.
bool sinGemelo(const std::string& handler) {
  return handler == "desplegarCargas" || handler == "desplegarLong" || handler == "onFocus";
}

// Wiring by this name only works if registration followed the same rule:
// `ControladorPrincipal::def` stores a handler under the `inLanguage` name of each language, while
// names accepted by `sinGemelo` need just the plain entry.
std::string handlerEn(const std::string& handler, rt::Language idioma) {
  return sinGemelo(handler) ? handler : rt::inLanguage(handler, idioma);
}

namespace {

// Unlike `pantallaPorEscena`, this searches the rows it is given and compares the full name
// without dropping "_EN", so a check can run on a list other than the built-in table.
const Pantalla* filaDeEscena(const std::vector<Pantalla>& filas, const std::string& escena) {
  for (const auto& p : filas) {
    if (escena == p.escena) return &p;
  }
  return nullptr;
}

// The faults of one row in one language.
void revisarFila(const Pantalla& p, rt::Language idioma, const rt::SceneLibrary& escenas,
                 const std::function<bool(const std::string&)>& registrado, std::vector<std::string>& errores) {
  // The scene name carries the language, so each message tells which version is at fault, for
  // example "screen 10 (010_menu_inicial_EN): no control named 'fuerza_btn'".
  const std::string escena = rt::inLanguage(p.escena, idioma);
  const std::string fila = "screen " + std::to_string(p.nivel) + " (" + escena + "): ";
  // Without the scene there is no outline to compare with, and each control of the row would be
  // reported as well. Stopping here leaves a single message for the real cause.
  if (!escenas.hasScene(escena)) {
    errores.push_back(fila + "no scene named '" + escena + "'");
    return;
  }
  // The names the scene holds, read from its layout without building it.
  const auto objetos = escenas.outline(escena);
  // Finds the first object of that name and returns a pointer into `objetos`, which therefore has
  // to stay alive and unchanged while the result is in use. Null means the scene has no such
  // object.
  auto primero = [&](const std::string& nombre) -> const rt::ObjectKind* {
    for (const auto& [n, kind] : objetos) {
      if (n == nombre) return &kind;
    }
    return nullptr;
  };
  // The control and the handler are checked separately, so one link can add two messages. The
  // control name is the same in both languages; only the handler name goes through `handlerEn`.
  auto enlace = [&](const std::string& control, const std::string& handler) {
    if (primero(control) == nullptr) errores.push_back(fila + "no control named '" + control + "'");
    const std::string nombre = handlerEn(handler, idioma);
    if (!registrado(nombre)) errores.push_back(fila + "no handler named '" + nombre + "' for '" + control + "'");
  };
  for (const auto* lista : {&p.botones, &p.acciones}) {
    for (const Enlace& e : *lista) enlace(e.control, e.handler);
  }
  for (const Calculo& c : p.calculos) {
    enlace(c.calcular.control, c.calcular.handler);
    enlace(c.limpiar.control, c.limpiar.handler);
  }
  // Selectors carry no handler in the row. Their first letter decides it: 'q' opens the charge
  // list and 'r' the length list, and neither handler has an English twin.
  for (const auto& s : p.selectoresCarga()) enlace(s, "desplegarCargas");
  for (const auto& s : p.selectoresLongitud()) enlace(s, "desplegarLong");
  for (const auto& f : p.campos()) {
    const rt::ObjectKind* kind = primero(f);
    // Existing is not enough for a field, it must also be a text field. Since `primero` stops at
    // the first match, an object of another kind that comes earlier under the same name is
    // reported too.
    if (kind == nullptr || *kind != rt::ObjectKind::TextField) errores.push_back(fila + "no field named '" + f + "'");
  }
}

}  // namespace

// Collects every fault instead of stopping at the first, and an empty result means that all checks
// passed. Messages come in a fixed order: rows, each in every language, then menu classes, then
// navigation. `filas` replaces only the screen rows; the menu and navigation tables are always the
// built-in ones, so a partial list of rows also reports the scenes it lacks. `registrado` must
// hold a callable, since calling an empty std::function throws.
std::vector<std::string> revisarCatalogo(const std::vector<Pantalla>& filas, const rt::SceneLibrary& escenas,
                                         const std::function<bool(const std::string&)>& registrado) {
  std::vector<std::string> errores;
  for (const Pantalla& p : filas) {
    for (rt::Language idioma : rt::kLanguages) revisarFila(p, idioma, escenas, registrado, errores);
  }
  for (const ClaseMenu& c : clasesMenu()) {
    // The main menu is looked up for each class, whether or not its frame 25 flag is set. If that
    // row were absent, the message would repeat once per menu class.
    for (const char* escena : {c.cuadro19, kMenuInicial}) {
      if (filaDeEscena(filas, escena) == nullptr) {
        errores.push_back(std::string("menu class ") + c.espanol + ": no screen named '" + escena + "'");
      }
    }
  }
  for (const Navegacion& n : navegaciones()) {
    if (filaDeEscena(filas, n.escena) == nullptr) {
      errores.push_back(std::string("navigation ") + n.handler + ": no screen named '" + n.escena + "'");
    }
    // The handler and its jump share one message, so either of them missing reads the same. Names
    // are tested as written in the table, without the English form.
    if (!registrado(n.handler) || !registrado(n.ir)) {
      errores.push_back(std::string("navigation ") + n.handler + ": not registered");
    }
  }
  return errores;
}

}  // namespace cargas::app
