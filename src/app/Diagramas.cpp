/*
 * Turns the values typed into a calculator, or the statement of a practice problem, into a
 * diagram::Problem: charges, marks, arrows, segments, tags, notes and a legend. problemaDe picks
 * one drawing function by the screen's nivel; that function reads the inputs through a Lectura,
 * runs the calc or tools functions on them and hands the pieces to a Dibujo. The controller's unit
 * factors decide both the conversion of some points and the unit of the ticks. Coinciding charges
 * are looked for last, once every charge is in the list.
 */
#include "app/Diagramas.h"

#include <cmath>
#include <map>

#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "app/PatronCalculadora.h"
#include "calc/Energy.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"
#include "calc/Work.h"
#include "numeric/RedondearNumero.h"
#include "practice/Evaluate.h"
#include "tools/Vectors.h"

namespace cargas::app {
namespace {

using calc::Vec3;
using numeric::redondear_numero;

// flecha derives an arrow's unit from its colour, so kFuerza and kCampo must stay different from
// each other and from the colours used for unit vectors. Giving two of them one value would label
// arrows with the wrong unit.
constexpr rt::Color kFuerza = 0x2E7D32, kCampo = 0x00838F, kPosicion = 0x546E7A;
constexpr rt::Color kPotencial = 0x7B3FA0, kEnergia = 0xA04E00, kVector = 0x00796B;

// The infinity flags and the arrow head keep their defaults here; trabajo and practica set them on
// the returned segment before adding it.
diagram::Segment segmento(Vec3 a, Vec3 b, std::string label, rt::Color color) {
  diagram::Segment s;
  s.a = a;
  s.b = b;
  s.label = std::move(label);
  s.color = color;
  return s;
}

bool finito(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The number goes in braces as a subscript: etiqueta("q", 3) gives "q_{3}".
std::string etiqueta(const std::string& simbolo, int n) { return simbolo + "_{" + std::to_string(n) + "}"; }

// A signed number as the results write it, with its sign always shown.
std::string conSigno(double v) { return (v > 0 ? "+" : "") + redondear_numero(v); }

// The name of a length unit from its factor, as the unit lists write it.
std::string unidadDe(double factor) {
  // The comparison is exact, so a factor has to be the very double of the literal. Anything else,
  // 1 and kFactorInfinito included, reads as metres.
  if (factor == 0.1) return "dm";
  if (factor == 0.01) return "cm";
  if (factor == 0.001) return "mm";
  return "m";
}

// Gathers one screen's problem: texts in the user's language, and the odd cases as notes.
class Dibujo {
 public:
  Dibujo(ControladorPrincipal& c, double unidad) : c_(c) {
    p.unit = unidadDe(unidad);
    // The same three factors as in unidadDe, so that name and size agree: 0.01 gives "cm" and
    // 0.01, while a work point A at infinity (factor 1000000) gives "m" and 1.
    p.unitSize = unidad == 0.1 || unidad == 0.01 || unidad == 0.001 ? unidad : 1;
  }

  // Uses the language of the scene on show rather than the stored preference, through
  // idiomaMostrado.
  std::string texto(const std::string& key, const std::map<std::string, std::string>& valores = {}) const {
    return rt::fillTemplate(c_.stage().library().text(key, idiomaMostrado(c_)), valores);
  }

  // A charge that takes part; an unreadable one is left out and named in a note. Returns
  // whether it is drawn.
  bool carga(const std::string& nombre, double q, Vec3 r) {
    if (std::isnan(q) || !finito(r)) {
      ilegible(nombre);
      return false;
    }
    p.charges.push_back({nombre, q, r});
    return true;
  }

  // False means the point has no place on the drawing and already has its note; callers then skip
  // whatever would start or end there.
  bool marca(const std::string& nombre, Vec3 r) {
    if (!finito(r)) {
      ilegible(nombre);
      return false;
    }
    p.marks.push_back({nombre, r});
    return true;
  }

  void ilegible(const std::string& nombre) { p.notes.push_back(texto("diagram.unreadable", {{"name", nombre}})); }

  // Forces are drawn in their colour and measured in newtons, fields in N/C; unit vectors
  // have no unit.
  void flecha(const std::string& nombre, Vec3 desde, Vec3 valor, int grupo, rt::Color color, bool gruesa = false) {
    const char* unidad = color == kFuerza ? "N" : color == kCampo ? "N/C" : "";
    p.arrows.push_back({nombre, desde, valor, grupo, false, gruesa, color, unidad});
  }
  // Unlike flecha, this sets the flag after the group and uses group 0: the vector is a real
  // distance in metres, from one place of the drawing to another, not a quantity drawn to a scale
  // of its own.
  void desplazamiento(const std::string& nombre, Vec3 desde, Vec3 valor, rt::Color color) {
    p.arrows.push_back({nombre, desde, valor, 0, true, false, color, "m"});
  }

  // Charges on one point: all ringed, one note per point ("q1, q2 and q3 are at ...").
  void coincidencias() {
    // Marks charges already reported with an earlier one. With charges 1, 3 and 4 on one point,
    // the pass for charge 1 gathers all three, and the passes for 3 and 4 are skipped instead of
    // adding a second note.
    std::vector<bool> hecha(p.charges.size(), false);
    for (size_t i = 0; i < p.charges.size(); ++i) {
      if (hecha[i]) continue;
      std::vector<size_t> juntas{i};
      for (size_t j = i + 1; j < p.charges.size(); ++j) {
        const Vec3 a = p.charges[i].at, b = p.charges[j].at;
        // Compares the converted coordinates exactly; charges that are merely close are not
        // grouped.
        if (a.x == b.x && a.y == b.y && a.z == b.z) juntas.push_back(j);
      }
      if (juntas.size() < 2) continue;
      std::string primeras;
      for (size_t k = 0; k < juntas.size(); ++k) {
        hecha[juntas[k]] = true;
        p.charges[juntas[k]].warning = true;
        // The last name is kept out of the list because the template takes it separately: q_{1},
        // q_{3} and q_{4} give a = "q_{1}, q_{3}" and b = "q_{4}".
        if (k + 1 < juntas.size()) primeras += (k > 0 ? ", " : "") + p.charges[juntas[k]].label;
      }
      p.notes.push_back(texto("diagram.same_point", {{"a", primeras}, {"b", p.charges[juntas.back()].label}}));
    }
  }

  // The legend of one group of arrows: what their lengths stand for and the longest, given
  // as the modulus each arrow stands for. Where the screen shows that modulus as a result,
  // it is the result's own number: the length of the arrow's vector may differ from it in
  // the last bit and so, now and then, in the fifth digit shown.
  void leyenda(const char* clave, const std::vector<double>& modulos, const std::string& unidad) {
    // Starting from 0 and skipping non-finite moduli means that arrows which are all zero or
    // unreadable leave the legend unset. For 3, infinity and 5 the legend names 5.
    double mayor = 0;
    for (const double m : modulos) {
      if (std::isfinite(m) && m > mayor) mayor = m;
    }
    if (mayor > 0) p.legend = texto(clave, {{"value", redondear_numero(mayor) + " " + unidad}});
  }

  diagram::Problem p;

 private:
  ControladorPrincipal& c_;
};

// The moduli of arrows whose modulus no result shows.
std::vector<double> longitudes(const std::vector<Vec3>& vectores) {
  std::vector<double> out;
  for (const Vec3& v : vectores) out.push_back(calc::length(v));
  return out;
}

// Charges 1..n of a screen that counts only those not zero, from the values Calculate reads.
std::vector<int> presentes(Dibujo& d, const std::vector<calc::PointCharge>& cargas, size_t desde = 0) {
  // Returns zero-based indices of the charges really drawn, while the labels count from 1. With
  // desde = 1 the first one looked at is still named q_{2}. A present charge that cannot be read
  // gets its note from carga and stays out of the list.
  std::vector<int> dibujadas;
  for (size_t i = desde; i < cargas.size(); ++i) {
    if (!calc::isPresent(cargas[i].q)) continue;
    if (d.carga(etiqueta("q", static_cast<int>(i + 1)), cargas[i].q, cargas[i].r))
      dibujadas.push_back(static_cast<int>(i));
  }
  return dibujadas;
}

// Both charges are offered to the drawing even at zero, without the isPresent test of the larger
// screens. F12 starts at charge 2 and F21 at charge 1, each on the charge that feels it. One
// magnitude serves the legend because the two forces are equal in size.
void fuerzaEntreDos(Dibujo& d, const Lectura& in) {
  const double q1 = in.q(1), q2 = in.q(2);
  const Vec3 r1 = in.r(1), r2 = in.r(2);
  d.carga("q_{1}", q1, r1);
  d.carga("q_{2}", q2, r2);
  const auto f = calc::forceBetweenTwoCharges(in.k(), q1, r1, q2, r2);
  d.desplazamiento("~{r}_{12}", r1, f.r12, kPosicion);
  d.flecha("~{F}_{12}", r2, f.F12, 1, kFuerza);
  d.flecha("~{F}_{21}", r1, f.F21, 1, kFuerza);
  d.leyenda("diagram.legend.force", {f.magnitude}, "N");
}

void fuerzaNeta(Dibujo& d, const Lectura& in) {
  const auto cargas = leerCargas(in, 5);
  // Charge 1 always takes part; it receives the force.
  const bool q1 = d.carga("q_{1}", cargas[0].q, cargas[0].r);
  presentes(d, cargas, 1);
  const auto f = calc::netForceOnCharge1(in.k(), cargas[0], std::span(cargas).subspan(1));
  // Without a readable charge 1 the arrows have no starting point. The other charges were added
  // before this return, so they still appear.
  if (!q1) return;
  std::vector<Vec3> todas;
  for (const calc::SourceTerm& t : f.terms.list()) {
    if (!t.present) continue;
    // The sources were passed without charge 1, so index 0 is charge 2, hence the + 2: that term
    // is labelled F_{21}, the force of charge 2 on charge 1.
    d.flecha("~{F}_{" + std::to_string(t.index + 2) + "1}", cargas[0].r, t.vector, 1, kFuerza);
    todas.push_back(t.vector);
  }
  d.flecha("~{F}_{1}", cargas[0].r, f.F1, 1, kFuerza, true);
  todas.push_back(f.F1);
  d.leyenda("diagram.legend.force", longitudes(todas), "N");
}

// The screen's second point is P. An unreadable charge only leaves a note, but an unreadable P
// ends the drawing, since the field arrow starts there.
void campoDeUna(Dibujo& d, const Lectura& in) {
  const double q = in.q(1);
  const Vec3 r = in.r(1), P = in.r(2);
  d.carga("q", q, r);  // the one-charge screens call it q
  if (!d.marca("P", P)) return;
  const auto e = calc::fieldOfPointCharge(in.k(), q, r, P);
  d.flecha("~{E}", P, e.Evector, 1, kCampo, true);
  d.leyenda("diagram.legend.field", {e.magnitude}, "N/C");
}

void campoDeVarias(Dibujo& d, const Lectura& in) {
  const auto cargas = leerCargas(in, 4);
  presentes(d, cargas);
  // Points 1 to 4 belong to the charges, so P is the fifth.
  const Vec3 P = in.r(5);
  if (!d.marca("P", P)) return;
  const auto e = calc::fieldOfCharges(in.k(), cargas, P);
  std::vector<Vec3> todas;
  for (const calc::SourceTerm& t : e.terms.list()) {
    if (!t.present) continue;
    // The whole list was passed, so the charge's number is index + 1 here, not + 2 as in
    // fuerzaNeta.
    d.flecha(etiqueta("~{E}", static_cast<int>(t.index + 1)), P, t.vector, 1, kCampo);
    todas.push_back(t.vector);
  }
  d.flecha("~{E}", P, e.Evector, 1, kCampo, true);
  todas.push_back(e.Evector);
  d.leyenda("diagram.legend.field", longitudes(todas), "N/C");
}

void potencialDeUna(Dibujo& d, const Lectura& in) {
  const double q = in.q(1);
  const Vec3 r = in.r(1), P = in.r(2);
  d.carga("q", q, r);  // the one-charge screens call it q
  if (!d.marca("P", P)) return;
  const auto v = calc::potentialOfPointCharge(in.k(), q, r, P);
  // A potential has no direction, so it is written as a tag at P instead of drawn as an arrow.
  d.p.tags.push_back({"V = " + redondear_numero(v.V) + " V", P, kPotencial});
}

void potencialDeVarias(Dibujo& d, const Lectura& in) {
  const auto cargas = leerCargas(in, 4);
  const std::vector<int> dibujadas = presentes(d, cargas);
  const Vec3 P = in.r(5);
  if (!d.marca("P", P)) return;
  const auto v = calc::potentialOfCharges(in.k(), cargas, P);
  d.p.tags.push_back({"V = " + redondear_numero(v.V) + " V", P, kPotencial});
  for (const calc::SourceTerm& t : v.terms.list()) {
    // A term may count as present although its charge was left out as unreadable; a segment from
    // it would have no valid end, so only drawn charges get one.
    if (!t.present || std::find(dibujadas.begin(), dibujadas.end(), static_cast<int>(t.index)) == dibujadas.end())
      continue;
    d.p.segments.push_back(segmento(cargas[t.index].r, P,
                                    etiqueta("V", static_cast<int>(t.index + 1)) + " = " + conSigno(t.size) + " V",
                                    kPotencial));
  }
  d.p.legend = d.texto("diagram.legend.potential");
}

void energiaDePar(Dibujo& d, const Lectura& in) {
  const double q1 = in.q(1), q2 = in.q(2);
  const Vec3 r1 = in.r(1), r2 = in.r(2);
  // The single & is deliberate in effect: both calls always run, so each charge is drawn or noted
  // on its own. With && an unreadable first charge would hide the second.
  const bool ambas = d.carga("q_{1}", q1, r1) & d.carga("q_{2}", q2, r2);
  if (!ambas) return;
  const auto u = calc::pairEnergy(in.k(), q1, r1, q2, r2);
  d.p.segments.push_back(segmento(r1, r2, "U = " + redondear_numero(u.U) + " J", kEnergia));
  // The sign of the product decides: 2e-6 and -3e-6 give a negative product, so the charges
  // attract. A zero product leaves the legend unset.
  if (q1 * q2 > 0) d.p.legend = d.texto("diagram.legend.repel");
  else if (q1 * q2 < 0) d.p.legend = d.texto("diagram.legend.attract");
}

void energiaDeSistema(Dibujo& d, const Lectura& in) {
  const auto cargas = leerCargas(in, 4);
  const std::vector<int> dibujadas = presentes(d, cargas);
  // Each pair is visited once, with the lower index first. Four drawn charges give six segments,
  // and indices 0 and 2 are labelled U_{13}.
  for (size_t a = 0; a < dibujadas.size(); ++a) {
    for (size_t b = a + 1; b < dibujadas.size(); ++b) {
      const calc::PointCharge& i = cargas[static_cast<size_t>(dibujadas[a])];
      const calc::PointCharge& j = cargas[static_cast<size_t>(dibujadas[b])];
      const auto u = calc::pairEnergy(in.k(), i.q, i.r, j.q, j.r);
      d.p.segments.push_back(segmento(i.r, j.r,
                                      "U_{" + std::to_string(dibujadas[a] + 1) + std::to_string(dibujadas[b] + 1) +
                                          "} = " + redondear_numero(u.U) + " J",
                                      kEnergia));
    }
  }
  if (dibujadas.size() >= 2) d.p.legend = d.texto("diagram.legend.pairs");
}

void trabajo(ControladorPrincipal& c, Dibujo& d, const Lectura& in) {
  std::array<calc::PointCharge, 4> fuentes{};
  for (int n = 1; n <= 4; ++n) fuentes[static_cast<size_t>(n - 1)].q = in.q(n);
  // The moving charge Q uses the fifth charge factor; the first four belong to the sources.
  const double Q = in.campo("cajaQ") * c.factor_q[4];
  const Vec3 A = in.punto("A", c.factor_rA), B = in.punto("B", c.factor_rB);
  for (int n = 1; n <= 4; ++n) fuentes[static_cast<size_t>(n - 1)].r = in.r(n);
  // Infinity is recognised by the factor itself, so the option must store exactly kFactorInfinito.
  const bool aInfinito = c.factor_rA == ControladorPrincipal::kFactorInfinito;
  const bool bInfinito = c.factor_rB == ControladorPrincipal::kFactorInfinito;
  presentes(d, std::vector<calc::PointCharge>(fuentes.begin(), fuentes.end()));
  const auto w = calc::workBetweenPoints(in.k(), Q, A, aInfinito, B, bInfinito, fuentes);
  // A point at infinity is marked with a placeholder position and the flag set, and counts as
  // drawn whatever its coordinates say; the comma expression adds the mark and yields true. Only a
  // finite point goes through marca and can be refused.
  const bool a = aInfinito ? (d.p.marks.push_back({"A", {}, true}), true) : d.marca("A", A);
  const bool b = bInfinito ? (d.p.marks.push_back({"B", {}, true}), true) : d.marca("B", B);
  if (a && !aInfinito) d.p.tags.push_back({"V_{A} = " + redondear_numero(w.VA) + " V", A, kEnergia});
  if (b && !bInfinito) d.p.tags.push_back({"V_{B} = " + redondear_numero(w.VB) + " V", B, kEnergia});
  // The path of Q needs both ends, at least one of them finite; between two points at infinity
  // there is nothing to place it by.
  if (a && b && !(aInfinito && bInfinito)) {
    diagram::Segment s = segmento(A, B, "Q", kEnergia);
    s.aAtInfinity = aInfinito;
    s.bAtInfinity = bInfinito;
    s.arrow = true;
    d.p.segments.push_back(s);
  }
  if (std::isfinite(w.W)) d.p.legend = d.texto("diagram.legend.work", {{"value", redondear_numero(w.W) + " J"}});
}

void vectores(ControladorPrincipal& c, Dibujo& d, const Lectura& primero, const Lectura& segundo, bool hayPrimero,
              bool haySegundo) {
  if (hayPrimero) {
    const Vec3 r1 = primero.r(1), r2 = primero.r(2);
    // Both marks are tried whatever the first returns, so two unreadable points give two notes.
    const bool ambos = d.marca("P_{1}", r1) & d.marca("P_{2}", r2);
    const auto v = tools::vectorBetweenPoints(r1, r2);
    if (ambos) {
      d.desplazamiento("~{r}_{12}", r1, v.r12, kVector);
      d.flecha("û", r1, v.u, 2, kPosicion);
    }
  }
  if (haySegundo) {
    // The second calculator's vector is scaled by the third length factor, and it is drawn from
    // the origin because it has no starting point of its own.
    const Vec3 v = segundo.punto("", c.factor_r[2]);
    if (!finito(v)) {
      d.ilegible("~{v}");
    } else {
      const auto m = tools::modulusAndUnitVector(v);
      d.desplazamiento("~{v}", {0, 0, 0}, v, kVector);
      d.flecha("û_{v}", {0, 0, 0}, m.u, 2, kPosicion);
    }
  }
  d.p.legend = d.texto("diagram.legend.unit");
}

// A practice problem as its statement gives it: the charges and points, never the answer.
void practica(Dibujo& d, const practice::Problem& pr) {
  using practice::Kind;
  const bool unaCarga = pr.kind == Kind::FieldOneCharge || pr.kind == Kind::PotentialOneCharge;
  const bool distancia = unaCarga || pr.kind == Kind::ForcePairDistance || pr.kind == Kind::EnergyPair;
  // A problem that gives only a distance gets a layout along x: the first charge at the origin and
  // the other charge, or P, at this point. A distance of 20 with a length factor of 0.01 lands at
  // x = 0.2.
  const Vec3 lejos{pr.distance * practice::lengthFactor(pr.lengthUnit), 0, 0};
  for (int i = 0; i < pr.chargeCount; ++i) {
    const practice::GivenCharge& g = pr.charges[std::size_t(i)];
    const Vec3 r = distancia ? (i == 0 ? Vec3{0, 0, 0} : lejos) : practice::inMetres(g.at, pr.lengthUnit);
    d.carga(unaCarga ? "q" : etiqueta("q", i + 1), g.q * practice::chargeFactor(pr.chargeUnit), r);
  }
  if (distancia) d.p.segments.push_back(segmento({0, 0, 0}, lejos, "d", kPosicion));
  if (unaCarga) d.marca("P", lejos);
  const Vec3 A = practice::inMetres(pr.pointA, pr.lengthUnit), B = practice::inMetres(pr.pointB, pr.lengthUnit);
  switch (pr.kind) {
    case Kind::FieldTwoCharges:
    case Kind::PotentialSeveralCharges: d.marca("P", A); break;
    case Kind::WorkAtoB:
    case Kind::WorkFromInfinity: {
      const bool infinito = pr.kind == Kind::WorkFromInfinity;
      // Added directly rather than through marca, because the mark has to carry the infinity flag.
      d.p.marks.push_back({"A", A, infinito});
      d.marca("B", B);
      diagram::Segment camino = segmento(A, B, "Q", kEnergia);
      camino.aAtInfinity = infinito;
      camino.arrow = true;
      d.p.segments.push_back(camino);
      break;
    }
    case Kind::VectorModulus:
    case Kind::UnitVectorComponent:
      // Named as the statement and the steps name them, as on the vector calculator.
      d.marca("P_{1}", A);
      d.marca("P_{2}", B);
      d.desplazamiento("~{r}_{12}", A, {B.x - A.x, B.y - A.y, 0}, kVector);
      break;
    // The remaining kinds are complete with the charges and, where one is given, the distance
    // line.
    default: break;
  }
}

// The ticks are written in the unit of the calculator's first point: its first length
// selector's (A's on the work calculator, the vector's own on the second vector one).
double unidadDeLongitud(const ControladorPrincipal& c, const Calculo& calculo) {
  for (const Dato& dato : calculo.datos) {
    if (dato.selector.empty() || dato.selector[0] != 'r') continue;
    // Selector numbers start at 1 and factor_r at 0, so selector 3 reads factor_r[2]. A selector
    // numbered 0 is passed over and the search goes on; with no usable one the ticks are in
    // metres.
    const int n = ControladorPrincipal::numeroDeSelector(dato.selector);
    if (n >= 1 && n <= 5) return c.factor_r[static_cast<std::size_t>(n - 1)];
    if (n == 6) return c.factor_rA;
    if (n == 7) return c.factor_rB;
  }
  return 1;
}

// One filled field is enough to count as not empty. A field absent from the current scene counts
// as empty.
bool vacio(ControladorPrincipal& c, const Calculo& calculo) {
  for (const std::string& n : campos(calculo.datos)) {
    const rt::TextField* f = c.campo(n);
    if (f != nullptr && !f->text.empty()) return false;
  }
  return true;
}

}  // namespace

// Before any scene is shown there is no name to read the language from, so the controller's
// setting is used.
rt::Language idiomaMostrado(ControladorPrincipal& c) {
  const rt::Scene* s = c.stage().scene();
  return s != nullptr ? rt::SceneLibrary::languageOf(s->name()) : c.idioma();
}

bool tieneDiagrama(const Pantalla& p) {
  return (p.tipo == Tipo::Calculadora && !p.calculos.empty()) || p.tipo == Tipo::Practica;
}

diagram::Problem problemaDe(ControladorPrincipal& c, const Pantalla& p) {
  if (!tieneDiagrama(p)) return {};
  if (p.tipo == Tipo::Practica) {
    const practice::Problem& pr = c.practica().problem();
    Dibujo d(c, practice::lengthFactor(pr.lengthUnit));
    // Set before anything is drawn, so that a problem that ends up with no pieces still carries
    // its text.
    d.p.empty = d.texto("diagram.empty");
    practica(d, pr);
    d.coincidencias();
    return d.p;
  }
  const Calculo& calculo = p.calculos.front();
  const bool primeroVacio = vacio(c, calculo);
  const bool segundoVacio = p.calculos.size() < 2 || vacio(c, p.calculos[1]);
  // When only the second calculator is filled in, the ticks take its unit; otherwise the first one
  // decides.
  Dibujo d(c, unidadDeLongitud(c, primeroVacio && !segundoVacio ? p.calculos[1] : calculo));
  d.p.empty = d.texto("diagram.empty");
  if (primeroVacio && segundoVacio) return d.p;
  const Lectura in(c, calculo);
  switch (p.nivel) {
    case 112: fuerzaEntreDos(d, in); break;
    case 113: fuerzaNeta(d, in); break;
    case 122: campoDeUna(d, in); break;
    case 123: campoDeVarias(d, in); break;
    case 132: potencialDeUna(d, in); break;
    case 133: potencialDeVarias(d, in); break;
    case 142: energiaDePar(d, in); break;
    case 143: energiaDeSistema(d, in); break;
    case 144: trabajo(c, d, in); break;
    case 162: {
      // With a single calculator the first stands in just so that a Lectura can be built;
      // segundoVacio is then true, so vectores does not use it.
      const Lectura otro(c, p.calculos.size() > 1 ? p.calculos[1] : calculo);
      vectores(c, d, in, otro, !primeroVacio, !segundoVacio);
      break;
    }
    // A level with no drawing of its own returns just the unit and the empty text.
    default: break;
  }
  // Has to follow the drawing function: it compares and marks the charges that function added.
  d.coincidencias();
  return d.p;
}

}  // namespace cargas::app
