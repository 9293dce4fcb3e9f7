// Clear on every single-calculator screen: each input and result of the screen emptied,
// each selector back at its first unit, every unit factor back to 1, the keypad left shown.
#include "CalculatorScreen.h"
#include "app/Calculadoras.h"

namespace cargas::testing {
namespace {

// Dirties each listed screen in every way a user can, then taps Clear and checks that nothing of
// it remains. The table states what each scene holds, the helpers below build its name lists, and
// one loop picks units, fills fields, calculates, opens the keypad and clears. That order matters,
// since a unit pick can rewrite fields. A second test leaves a unit list open across Clear.
struct Screen {
  const char* scene;
  const char* calculate;
  Names inputs;
  Names results;
  Names selectors;
};

// The names are spelled by the app's own helpers; which of them each screen holds is
// what this test states.
Names charges(int n) { return app::campos(app::cargas(n)); }
Names points(int n) { return app::campos(app::puntos(1, n)); }
Names selectors(char kind, int n) { return app::selectores(kind == 'q' ? app::cargas(n) : app::puntos(1, n)); }
// Keeps the order of its parts, so the last input of a screen is the last name of the last list
// joined.
Names join(std::initializer_list<Names> parts) {
  Names out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class ClearOfEveryScreen : public CalculatorScreen {};

TEST_F(ClearOfEveryScreen, EmptiesTheScreenAndResetsEveryUnit) {
  // The work screen has five charge selectors for four numbered charges: the fifth, q5_unidad_btn,
  // belongs to Q.
  const std::vector<Screen> screens = {
      {"0113_menu_fuerza",
       "calcularFuerza2_btn",
       join({charges(5), points(5)}),
       {"cajaRespuestaFuerza1"},
       join({selectors('q', 5), selectors('r', 5)})},
      {"0122_menu_campo",
       "calcularCampo1_btn",
       join({charges(1), points(2)}),
       {"cajaRespuestaPosicionqp", "cajaRespuestaDistancia", "cajaRespuestaCampo", "cajaRespuestaCampoVector"},
       join({selectors('q', 1), selectors('r', 2)})},
      {"0123_menu_campo",
       "calcularCampo2_btn",
       join({charges(4), points(5)}),
       {"cajaRespuestaCampo"},
       join({selectors('q', 4), selectors('r', 5)})},
      {"0132_menu_potencial",
       "calcularPotencial1_btn",
       join({charges(1), points(2)}),
       {"cajaRespuestaPosicionqp", "cajaRespuestaDistancia", "cajaRespuestaPotencial"},
       join({selectors('q', 1), selectors('r', 2)})},
      {"0133_menu_potencial",
       "calcularPotencial2_btn",
       join({charges(4), points(5)}),
       {"cajaRespuestaPotencial"},
       join({selectors('q', 4), selectors('r', 5)})},
      {"0142_menu_energia",
       "calcularEnergia1_btn",
       join({charges(2), points(2)}),
       {"cajaRespuestaPosicion12", "cajaRespuestaDistancia", "cajaRespuestaEnergia"},
       join({selectors('q', 2), selectors('r', 2)})},
      {"0143_menu_energia",
       "calcularEnergia2_btn",
       join({charges(4), points(4)}),
       {"cajaRespuestaEnergia"},
       join({selectors('q', 4), selectors('r', 4)})},
      {"0144_menu_energia",
       "calcularEnergia4_btn",
       join({{"cajaQ", "cajaxA", "cajayA", "cajazA", "cajaxB", "cajayB", "cajazB"}, charges(4), points(4)}),
       {"cajaRespuestaExpresion", "cajaRespuestaTrabajo"},
       join({selectors('q', 5), selectors('r', 4), {"rA_unidad_btn", "rB_unidad_btn"}})},
  };
  toMainMenu();
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.scene);
    go(s.scene);
    // Option 5 puts A or B at infinity; option 2 elsewhere gives a factor other than 1. Without
    // such picks the resets checked below would already hold before Clear.
    for (const auto& sel : s.selectors) pickUnit(sel, sel == "rA_unidad_btn" || sel == "rB_unidad_btn" ? 5 : 2);
    for (const auto& f : s.inputs) set(f, "1");
    tap(s.calculate);
    // A result that was empty before Clear would prove nothing by being empty after it.
    for (const auto& r : s.results) ASSERT_NE(text(r), "") << r;
    // Tapping a field brings up the keypad, which Clear must then leave in place.
    tap(s.inputs.back());
    settle();
    tap("limpiar_btn");
    for (const auto& n : join({s.inputs, s.results})) EXPECT_EQ(text(n), "") << n;
    expectBackgrounds(s.inputs, kWhite);
    for (const auto& sel : s.selectors) EXPECT_EQ(clip(sel)->currentFrame(), 1) << sel;
    // All five factors are checked on every screen, even where fewer charges or points exist.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(c().factor_q[static_cast<size_t>(i)], 1) << i;
      EXPECT_EQ(c().factor_r[static_cast<size_t>(i)], 1) << i;
    }
    EXPECT_EQ(c().factor_rA, 1);
    EXPECT_EQ(c().factor_rB, 1);
    EXPECT_TRUE(c().teclado_desplegado);
  }
}

TEST_F(ClearOfEveryScreen, APickFromAListLeftOpenAcrossClearSetsNothing) {
  open("0122_menu_campo");
  // Were the late pick obeyed, option 3 would set the first charge to microcoulombs and move its
  // selector to frame 3.
  pickAcrossClear("q1_unidad_btn", "limpiar_btn", 3);
  EXPECT_EQ(c().factor_q[0], 1);
  EXPECT_EQ(clip("q1_unidad_btn")->currentFrame(), 1);
}

}  // namespace
}  // namespace cargas::testing
