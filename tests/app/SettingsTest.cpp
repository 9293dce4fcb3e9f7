// The settings overlay through taps, BACK and MENU: the language switch, the Coulomb
// constant and both stored preferences.
#include <gtest/gtest.h>

#include "numeric/ShortestText.h"
#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

// Every test starts on the main menu, past the intro; those about the intro call start() again to
// return to it.
class Settings : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    toMainMenu();
  }
  // Names in the order of the stage's list, from the bottom piece to the top one, so comparing the
  // whole list also checks what covers what.
  std::vector<std::string> overlayNames() const {
    std::vector<std::string> out;
    for (const auto& o : stage->overlay()) out.push_back(o->name());
    return out;
  }
  // Reads the English button whichever language is in use. The constant is item 4 of the button's
  // state, so a change to the order of its items must be followed here and wherever else [4] is
  // read.
  std::string label() const {
    auto* b = static_cast<rt::Button*>(c_const().piezas().menu_k_btn.english.get());
    return b->stateItems(rt::ButtonState::Up)[4].text;
  }
  const ControladorPrincipal& c_const() const { return *controller; }
  // Opens a store of its own over the same backing data, so it sees what the app has written there
  // and not what the app holds in memory. A key never written gives nullopt.
  std::optional<std::string> stored(const std::string& store, const std::string& key) {
    return rt::KeyValueStore(stores, store).get(key);
  }
  // Goes through the English button, so it works only while the app is in English.
  void openConstantDialog() {
    tap("menu_btn");
    tap("menu_menu2_btn_EN");
  }
};

TEST_F(Settings, ChoosingSpanishStoresItAndTheNextStartOpensInSpanish) {
  // The work screen is the one that turns infinito on, which gives the check below that the switch
  // clears it something to find.
  go("0144_menu_energia_EN");
  tap("menu_btn");
  EXPECT_TRUE(c().menu_activado);
  tap("menu_menu_btn_EN");
  EXPECT_EQ(overlayNames(),
            (std::vector<std::string>{"atras_btn", "menu_btn", "fondo_btn", "espanol_btn_EN", "ingles_btn_EN"}));
  tap("espanol_btn_EN");
  EXPECT_EQ(stored("/texto.txt", "idioma"), "espanol");
  EXPECT_EQ(scene(), "010_menu_inicial");
  EXPECT_EQ(c().language, "espanol");
  EXPECT_FALSE(c().menu_activado);
  EXPECT_FALSE(c().infinito);
  EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn"}));
  // BACK on the main menu brings up the exit question above the two fixed buttons. Its pieces
  // carry no _EN ending, so they are the Spanish ones.
  back();
  EXPECT_EQ(overlayNames().back(), "no_salir_btn");
  EXPECT_EQ(overlayNames()[2], "salir_btn");
  start();
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial");
}

TEST_F(Settings, ChoosingTheLanguageInUseEntersItsMainMenuAgain) {
  // The scene's name is the same before and after, so the counter of scene entries is what shows
  // that the menu was entered again: one entry for the Idioma scene and one for the menu, hence
  // +2.
  const auto before = stage->sceneGeneration();
  tap("menu_btn");
  tap("menu_menu_btn_EN");
  tap("ingles_btn_EN");
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
  EXPECT_EQ(stage->sceneGeneration(), before + 2) << "through the Idioma scene";
}

TEST_F(Settings, TypingAConstantStoresItExactlyAndShowsItsShortestForm) {
  openConstantDialog();
  // The default 9e9 written out in full; the typed 8.99E9 becomes 8990000000 in the same way,
  // while the store keeps the text as typed.
  EXPECT_EQ(label(), "9000000000");
  tap("cajak2");
  settle();
  EXPECT_TRUE(c().teclado_desplegado);
  // The cut-out background takes the full one's place, beneath OK.
  EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn", "fondo_recortado_btn", "menu_k_btn_EN",
                                                      "menu_k2_btn_EN", "ok_btn"}));
  type("8.99E9");
  tap("ok_btn");
  EXPECT_EQ(stored("/constante.txt", "constante"), "8.99E9");
  EXPECT_EQ(overlayNames().back(), "ok_btn") << "OK stays usable after the swap back";
  EXPECT_EQ(c().k, 8.99e9);
  EXPECT_EQ(label(), "8990000000");
  EXPECT_FALSE(c().teclado_desplegado);
  // Accepting the constant empties the field and takes away its highlight; a refused one keeps its
  // text, as a later test checks.
  EXPECT_EQ(text("cajak2"), "");
  EXPECT_EQ(field("cajak2")->background, 0xFFFFFFu);
  EXPECT_TRUE(c().menu_activado) << "OK never closes the dialog";
  EXPECT_TRUE(stage->onOverlay(c().piezas().fondo_btn.get()));
  // A new start must read the same value back from the stored text, before any screen is opened.
  start();
  EXPECT_EQ(c().k, 8.99e9);
  settle();
  openConstantDialog();
  EXPECT_EQ(label(), "8990000000");
  back();
  go("0112_menu_fuerza_EN");
  set("cajaq1", "1");
  set("cajaq2", "1");
  set("cajax2", "1");
  // With both charges 1 and the distance 1, the force is k·1·1/1² = 8.99E+9 N, so the result is
  // the constant itself and shows that the calculator uses the new one.
  tap("calcularFuerza1_btn");
  EXPECT_EQ(text("cajaRespuestaFuerza"), "8.99E+9 N");
}

// The settings' pieces are built when first shown, so one shown for the first time after
// a change must still show it: the Spanish label after k was changed in English, the
// Spanish switch after large text was chosen in English.
TEST_F(Settings, PiecesFirstShownAfterAChangeShowIt) {
  const auto& p = c_const().piezas();
  // Each pair has a Spanish and an English piece, built separately; hecha() tells whether one
  // exists yet.
  for (const ControladorPrincipal::Piezas::Par* par : {&p.menu_k_btn, &p.menu_k2_btn, &p.texto_grande_btn}) {
    EXPECT_FALSE((*par)[rt::Language::Spanish].hecha()) << "nothing of the settings is built before it is opened";
    EXPECT_FALSE((*par)[rt::Language::English].hecha());
  }
  openConstantDialog();
  tap("cajak2");
  type("8.99E9");
  tap("ok_btn");
  back();
  tap("menu_btn");
  tap("texto_grande_btn_EN");
  EXPECT_TRUE(c().textoGrande());
  tap("menu_btn");
  tap("menu_menu_btn_EN");
  tap("espanol_btn_EN");
  // The rest of the test means something only if the switch of language has not built the Spanish
  // pieces: one built earlier would test updating and not building.
  ASSERT_FALSE(p.menu_k_btn.spanish.hecha());
  ASSERT_FALSE(p.texto_grande_btn.spanish.hecha());
  tap("menu_btn");
  EXPECT_TRUE(p.texto_grande_btn.spanish->checked);
  tap("menu_menu2_btn");
  auto* b = static_cast<rt::Button*>(p.menu_k_btn.spanish.get());
  // Each state of the button has its own items, so the new constant must be in all three or the
  // label would change while pressed.
  for (auto s : {rt::ButtonState::Up, rt::ButtonState::Over, rt::ButtonState::Down}) {
    EXPECT_EQ(b->stateItems(s)[4].text, "8990000000");
  }
}

// OK takes exactly what the next start would read back. A text the start-up would
// reject (no number, zero, a value so small it reads as zero) is refused with a reason
// beside the field, in the app's language; k, the store and the good constant stored
// before all stay, and the field keeps the text for correction.
TEST_F(Settings, AConstantTheNextStartWouldRejectIsRefusedWithAReason) {
  struct Row {
    const char* typed;
    const char* english;
    const char* spanish;
  };
  // -0.0 compares equal to 0 and gets the same reason. 1E-400 is below the smallest positive
  // double, about 4.9E-324, so it reads as 0 though its digits are not zero, and has a reason of
  // its own.
  const Row rows[] = {
      {"1.2.3", "Not a number (for example: 8.99E9)", "No es un número (por ejemplo: 8.99E9)"},
      {"0", "k cannot be 0", "k no puede valer 0"},
      {"-0.0", "k cannot be 0", "k no puede valer 0"},
      {"1E-400", "So small that it reads as 0", "Tan pequeño que se lee como 0"},
      {"abc", "Not a number (for example: 8.99E9)", "No es un número (por ejemplo: 8.99E9)"},
  };
  // The text of the reason, or "" when the piece doesn't exist or is not on the overlay. A piece
  // shown without any text gives "<no text>", which matches no expected value.
  auto aviso = [&]() -> std::string {
    rt::DisplayObject* a = find("aviso_k");
    if (a == nullptr || !stage->onOverlay(a)) return "";
    for (const rt::Item& item : a->items) {
      if (item.kind == rt::ItemKind::Text) return item.text;
    }
    return "<no text>";
  };
  for (bool spanish : {false, true}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.typed) + (spanish ? " (es)" : " (en)"));
      // Both stores are written afresh for each row, because the row before ended with -5 stored.
      // They must be flushed before start(), which is when the app reads them.
      rt::KeyValueStore constante(stores, "/constante.txt");
      constante.set("constante", "8.99E9");
      ASSERT_TRUE(constante.flush());
      rt::KeyValueStore idioma(stores, "/texto.txt");
      idioma.set("idioma", spanish ? "espanol" : "ingles");
      ASSERT_TRUE(idioma.flush());
      start();
      settle();
      ASSERT_EQ(c().k, 8.99e9);
      tap("menu_btn");
      tap(spanish ? "menu_menu2_btn" : "menu_menu2_btn_EN");
      tap("cajak2");
      settle();
      // Each character is sent as a key event of its own, without a key code, and not through the
      // taps of the keypad on screen.
      for (const char* p = r.typed; *p; ++p) key(0, static_cast<std::uint32_t>(*p));  // a hardware keyboard
      tap("ok_btn");
      EXPECT_EQ(aviso(), spanish ? r.spanish : r.english);
      EXPECT_EQ(c().k, 8.99e9);
      EXPECT_EQ(label(), "8990000000");
      EXPECT_EQ(stored("/constante.txt", "constante"), "8.99E9");
      EXPECT_EQ(text("cajak2"), r.typed) << "left for correction";
      EXPECT_TRUE(c().teclado_desplegado);
      // Corrected, it is taken and the reason goes.
      key(8, 8);
      // One Backspace has emptied the field: were anything of "1.2.3" left in front of "-5", the
      // text would not be a number and -5 could not be stored.
      for (const char* p = "-5"; *p; ++p) key(0, static_cast<std::uint32_t>(*p));
      tap("ok_btn");
      EXPECT_EQ(aviso(), "");
      EXPECT_EQ(c().k, -5);
      EXPECT_EQ(stored("/constante.txt", "constante"), "-5");
      start();
      EXPECT_EQ(c().k, -5) << "a negative constant stays across restarts";
    }
  }
}

// The theory of the force and the summary say which k the app uses now, not the default.
TEST_F(Settings, TheTheoryAndTheSummaryShowTheConstantInUse) {
  // The first text item of the named group. The markers in angle brackets make a missing group and
  // a group without text fail with different messages.
  auto shown = [&](const std::string& group) -> std::string {
    rt::DisplayObject* g = find(group);
    if (g == nullptr) return "<no " + group + ">";
    for (const rt::Item& item : g->items) {
      if (item.kind == rt::ItemKind::Text) return item.text;
    }
    return "<no text>";
  };
  go("0111_menu_fuerza_EN");
  EXPECT_EQ(shown("k_en_uso"), "(the app uses 9×10^{9}; change it in the menu ☰)");
  tap("menu_btn");
  tap("menu_menu2_btn_EN");
  tap("cajak2");
  settle();
  type("-8.99E-3");
  tap("ok_btn");
  // No scene is entered between OK and this check, so the text already on the screen has to be
  // rewritten. The typed -8.99E-3 is shown with a true minus sign and the exponent between ^{ and
  // }.
  EXPECT_EQ(shown("k_en_uso"), "(the app uses −8.99×10^{−3}; change it in the menu ☰)") << "at once, under the overlay";
  back();
  go("0151_menu_resumen_EN");
  // rfind with position 0 gives 0 only if the text begins with this, so what follows the units is
  // left unchecked.
  EXPECT_EQ(shown("k_en_uso_resumen").rfind("k = −8.99×10^{−3} N·m^{2}/C^{2}", 0), 0u) << shown("k_en_uso_resumen");
  start();
  settle();
  go("0111_menu_fuerza_EN");
  EXPECT_EQ(shown("k_en_uso"), "(the app uses −8.99×10^{−3}; change it in the menu ☰)")
      << "the stored one after a restart";
}

// OK is tried with the keypad down and then with it up. The second one puts the keypad away and
// brings the full background back, but in neither case is the default written to the store.
TEST_F(Settings, OkWithAnEmptyFieldChangesNothing) {
  openConstantDialog();
  tap("ok_btn");
  EXPECT_EQ(stored("/constante.txt", "constante"), std::nullopt);
  EXPECT_EQ(c().k, 9e9);
  tap("cajak2");
  settle();
  tap("ok_btn");
  EXPECT_FALSE(c().teclado_desplegado);
  EXPECT_TRUE(stage->onOverlay(c().piezas().fondo_btn.get()));
  EXPECT_FALSE(stage->onOverlay(c().piezas().fondo_recortado_btn.get()));
  EXPECT_EQ(stored("/constante.txt", "constante"), std::nullopt);
}

TEST_F(Settings, BackWhileTypingTheConstantFirstHidesTheKeypad) {
  // The app is not restarted between the rounds, so the second depends on the first having closed
  // the overlay.
  for (bool button : {false, true}) {
    SCOPED_TRACE(button ? "back button" : "BACK key");
    openConstantDialog();
    tap("cajak2");
    settle();
    if (button) tap("atras_btn");
    else back();
    EXPECT_FALSE(c().teclado_desplegado);
    EXPECT_TRUE(c().menu_activado);
    EXPECT_TRUE(stage->onOverlay(c().piezas().fondo_btn.get()));
    settle();
    // With the keypad gone, the second press closes the overlay itself.
    if (button) tap("atras_btn");
    else back();
    EXPECT_FALSE(c().menu_activado);
    EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn"}));
  }
}

TEST_F(Settings, MenuWhileTypingStartsAgainWithTheKeypadStillShownBeneath) {
  openConstantDialog();
  tap("cajak2");
  settle();
  // MENU brings back the first page of the overlay without ending the typing, so two BACKs are
  // needed to leave: one for the keypad and one for the overlay.
  menu();
  EXPECT_TRUE(c().teclado_desplegado);
  EXPECT_EQ(overlayNames(),
            (std::vector<std::string>{"atras_btn", "menu_btn", "menu_menu_btn_EN", "menu_menu2_btn_EN", "fondo_btn",
                                      "texto_grande_btn_EN"}));
  back();
  EXPECT_FALSE(c().teclado_desplegado) << "the keypad closes before the overlay";
  EXPECT_TRUE(c().menu_activado);
  back();
  EXPECT_FALSE(c().menu_activado);
}

TEST_F(Settings, TheConstantFieldTakesOverFromACalculatorField) {
  go("0112_menu_fuerza_EN");
  tap("cajaq1");
  settle();
  type("5");
  openConstantDialog();
  EXPECT_TRUE(c().teclado_desplegado) << "the keypad stays under the overlay";
  // The keypad stays up and only its target changes: tf now points to cajak2, the yellow highlight
  // moves there from cajaq1, and the 5 already typed is left alone.
  tap("cajak2");
  EXPECT_TRUE(c().teclado_desplegado);
  EXPECT_EQ(field("cajaq1")->background, 0xFFFFFFu);
  EXPECT_EQ(c().tf->name(), "cajak2");
  EXPECT_EQ(field("cajak2")->background, 0xFFFF66u);
  EXPECT_EQ(text("cajaq1"), "5");
}

TEST_F(Settings, TheFieldKeepsItsTextUntilTapped) {
  openConstantDialog();
  set("cajak2", "123");
  back();
  openConstantDialog();
  EXPECT_EQ(text("cajak2"), "123");
  // Closing and reopening the dialog kept the 123; it is the tap that starts typing which clears
  // the field.
  tap("cajak2");
  EXPECT_EQ(text("cajak2"), "");
}

TEST_F(Settings, MenuDuringTheIntroOpensTheOverlay) {
  // Goes back into the intro that SetUp had already passed; five frames later it is still playing.
  start();
  tick(5);
  menu();
  EXPECT_TRUE(c().menu_activado);
  // The overlay does not hold the intro up: it plays on beneath and reaches the main menu.
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
  EXPECT_TRUE(c().menu_activado) << "a scene change leaves the overlay as it was";
}

// The back and menu buttons are normally added when the intro ends. The switch leaves the intro
// before that, so they have to be added on this path too, and once only.
TEST_F(Settings, ASwitchDuringTheIntroStillGivesTheBackAndMenuButtons) {
  start();
  tick(5);
  menu();
  tap("menu_menu_btn_EN");
  tap("espanol_btn_EN");
  EXPECT_EQ(scene(), "010_menu_inicial");
  EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn"}));
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial") << "the intro does not come back";
}

TEST_F(Settings, TheIntroEndingUnderTheOverlayPutsTheButtonsBeneathIt) {
  start();
  tick(5);
  menu();
  settle();
  // The two buttons arrive after the overlay's pieces but must come first in the list; added at
  // the end, they would lie on top of the open overlay.
  EXPECT_EQ(overlayNames(),
            (std::vector<std::string>{"atras_btn", "menu_btn", "menu_menu_btn_EN", "menu_menu2_btn_EN", "fondo_btn",
                                      "texto_grande_btn_EN"}));
}

TEST_F(Settings, DebugLinesOfTheSwitch) {
  tap("menu_btn");
  tap("menu_menu_btn_EN");
  tap("espanol_btn_EN");
  const auto& lines = debug.recent();
  // Guards the iterator arithmetic below, which needs at least four lines. Only the last four are
  // compared, so lines from the start or from earlier taps don't matter.
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  // The second line names the language being left, so it is written before the language changes,
  // and the third names the new one.
  EXPECT_EQ(tail, (std::vector<std::string>{"[object Stage]", "clickEspanol: ingles", "so.data.idioma :espanol",
                                            "dentro de clickEspanol"}));
}

}  // namespace
}  // namespace cargas::app
