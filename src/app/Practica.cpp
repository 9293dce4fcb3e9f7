// The practice screen: topic buttons, the problem and its code, the answer typed on the
// keypad and checked, the worked solution, the next problem, a code typed to open another,
// and the progress per topic with its reset behind a confirmation. The session and its
// rules are the practice layer's; this file only wires them to the screen.
#include <array>
#include <functional>

#include "app/ControladorPrincipal.h"
#include "practice/Generator.h"
#include "practice/Steps.h"
#include "practice/Wording.h"

namespace cargas::app {
namespace {

constexpr rt::Color kTexto = 0x1B2333;
constexpr rt::Color kBien = 0x2E7D32;
constexpr rt::Color kMal = 0xB3261E;
constexpr rt::Color kAviso = 0x4A5568;

struct BotonTema {
  const char* control;
  const char* handler;
  practice::Topic tema;
};
constexpr std::array<BotonTema, practice::kTopicCount> kTemas{{
    {"tema_fuerza_btn", "elegirTemaFuerza", practice::Topic::Force},
    {"tema_campo_btn", "elegirTemaCampo", practice::Topic::Field},
    {"tema_potencial_btn", "elegirTemaPotencial", practice::Topic::Potential},
    {"tema_energia_btn", "elegirTemaEnergia", practice::Topic::EnergyWork},
    {"tema_vectores_btn", "elegirTemaVectores", practice::Topic::Vectors},
    {"tema_unidades_btn", "elegirTemaUnidades", practice::Topic::Units},
}};

constexpr int kNivelPractica = 18;

// The owner of the worked solution the shared steps panel shows on the practice screen.
const Calculo kPractica{{"comprobar_btn", "comprobarRespuesta"}, {"siguiente_btn", "siguienteProblema"}, {}};
constexpr const char* kEscenaPractica = "018_practicar";

rt::Color colorDe(practice::Verdict v) {
  switch (v) {
    case practice::Verdict::Right: return kBien;
    case practice::Verdict::Slip:
    case practice::Verdict::NotYet: return kMal;
    default: return kAviso;
  }
}

}  // namespace

void ControladorPrincipal::registrarPractica() {
  progreso_ = std::make_unique<practice::Progress>(stores_, [this](const std::string& line) { debug_.line(line); });
  practica_ = std::make_unique<practice::Session>(*progreso_);

  // A tap on the screen's own buttons: the keypad folds, the highlight goes, the session
  // acts and the screen shows where it stands.
  auto accion = [this](const char* name, std::function<void(rt::Language)> fn) {
    def(name, [this, fn](rt::Language idioma, rt::DisplayObject*) {
      ocultarTeclado();
      desactivar_bordes();
      avisoPractica_.clear();
      fn(idioma);
      mostrarPractica();
    });
  };
  for (const BotonTema& t : kTemas) {
    const practice::Topic tema = t.tema;
    accion(t.handler, [this, tema](rt::Language) {
      practica_->chooseTopic(tema);
      escribir("cajaIntento", "");
    });
  }
  accion("comprobarRespuesta", [this](rt::Language) {
    const rt::TextField* f = campo("cajaIntento");
    practica_->check(f ? f->text : std::string());
  });
  accion("verSolucion", [this](rt::Language) { practica_->showSolution(); });
  accion("siguienteProblema", [this](rt::Language) {
    practica_->next();
    escribir("cajaIntento", "");
  });
  accion("abrirCodigo", [this](rt::Language idioma) {
    const rt::TextField* f = campo("cajaCodigo");
    const std::string codigo = f ? f->text : std::string();
    if (practica_->loadCode(codigo)) {
      escribir("cajaIntento", "");
      escribir("cajaCodigo", "");
    } else {
      avisoPractica_ = rt::fillTemplate(stage_.library().text("practice.code_unknown", idioma), {{"code", codigo}});
    }
  });
  def("pedirReinicio", [this](rt::Language, rt::DisplayObject*) {
    ocultarTeclado();
    desactivar_bordes();
    if (auto* g = stage_.scene()->find("confirmar_reinicio")) g->visible = true;
    stage_.markDirty();
  });
  def("reiniciarProgreso", [this](rt::Language, rt::DisplayObject*) {
    progreso_->reset();
    cerrarConfirmacion();
    mostrarPractica();
  });
  def("cancelarReinicio", [this](rt::Language, rt::DisplayObject*) { cerrarConfirmacion(); });
}

bool ControladorPrincipal::cerrarConfirmacion() {
  rt::DisplayObject* g = stage_.scene() ? stage_.scene()->find("confirmar_reinicio") : nullptr;
  if (g == nullptr || !g->visible) return false;
  g->visible = false;
  stage_.markDirty();
  return true;
}

void ControladorPrincipal::entradaPractica(const Pantalla& p, rt::Language idioma) {
  nivel = p.nivel;
  stage_.setFocus(nullptr);
  avisoPractica_.clear();
  if (codigoPendiente_ != 0) {
    practica_->start(codigoPendiente_);
    codigoPendiente_ = 0;
  }
  for (const auto& e : p.acciones) mano(e.control);
  conectarTodos(p.acciones, idioma);
  for (const auto& f : p.sueltos) conectarFoco(campo(f), "onFocus");
  mano("diagrama_btn");
  conectar(stage_.scene()->find("diagrama_btn"), "clickDiagrama");
  // Every step of a shown solution opens in the steps panel the calculators share.
  if (rt::DisplayObject* pasos = stage_.scene()->find("pasos_btn")) {
    conectar(pasos, "clickPasos");
    pasos->handCursor = true;
  }
  mostrarPractica();
}

bool ControladorPrincipal::practicarCodigo(const std::string& codigo) {
  const std::optional<practice::DecodedCode> decoded = practice::decodeCode(codigo);
  if (!decoded) return false;
  const int code = practice::codeOf(decoded->kind, decoded->seed);
  if (nivel == kNivelPractica && stage_.scene() != nullptr) {
    practica_->start(code);
    avisoPractica_.clear();
    escribir("cajaIntento", "");
    mostrarPractica();
    return true;
  }
  codigoPendiente_ = code;
  entrarEscena(kEscenaPractica, idioma());
  return true;
}

void ControladorPrincipal::ponerTexto(const std::string& grupo, const std::string& texto, rt::Color color) {
  rt::DisplayObject* g = stage_.scene() ? stage_.scene()->find(grupo) : nullptr;
  if (g == nullptr || g->items.empty()) return;
  g->items.front().text = texto;
  g->items.front().fill = color;
}

namespace {
// One line per topic: the problems tried and those right at the first try.
std::string textoProgreso(const practice::Session& s, const rt::SceneLibrary& lib, rt::Language lang) {
  auto texto = [&](const std::string& key, const std::map<std::string, std::string>& values = {}) {
    return rt::fillTemplate(lib.text(key, lang), values);
  };
  std::string progreso;
  for (int i = 0; i < practice::kTopicCount; ++i) {
    const auto tema = static_cast<practice::Topic>(i);
    const practice::TopicProgress& p = s.progress().of(tema);
    progreso += (i ? "\n" : "") + texto("practice.progress_line",
                                        {{"topic", texto("practice.topic." + std::string(practice::topicName(tema)))},
                                         {"tried", std::to_string(p.tried)},
                                         {"first", std::to_string(p.firstTry)}});
  }
  return progreso;
}
}  // namespace

void ControladorPrincipal::mostrarPractica() {
  const rt::SceneLibrary& lib = stage_.library();
  // The texts follow the scene shown, which a script may enter in either language.
  const rt::Language lang = stage_.scene() != nullptr ? stage_.scene()->language() : idioma();
  const practice::Session& s = *practica_;
  const practice::Problem& problem = s.problem();
  auto texto = [&](const std::string& key, const std::map<std::string, std::string>& values = {}) {
    return rt::fillTemplate(lib.text(key, lang), values);
  };

  for (const BotonTema& t : kTemas) {
    if (auto* c = clip(t.control)) c->gotoAndStop(t.tema == s.topic() ? 2 : 1);
  }
  ponerTexto("practica_enunciado", practice::statement(problem, lib, lang));
  ponerTexto("practica_unidad", practice::answerUnit(problem, lib, lang), kAviso);
  ponerTexto("practica_codigo", std::to_string(problem.code), 0x3949AB);
  // A unit conversion has nothing to draw.
  if (auto* b = stage_.scene()->find("diagrama_btn")) b->visible = s.topic() != practice::Topic::Units;

  if (!avisoPractica_.empty()) {
    ponerTexto("practica_veredicto", avisoPractica_, kAviso);
  } else if (s.last()) {
    ponerTexto("practica_veredicto", practice::verdictText(*s.last(), problem, lib, lang), colorDe(s.last()->verdict));
  } else {
    ponerTexto("practica_veredicto", s.solutionShown() ? "" : texto("practice.prompt"), kAviso);
  }

  std::string solucion;
  if (s.solutionShown()) {
    for (const std::string& line : practice::solution(problem, lib, lang))
      solucion += (solucion.empty() ? "" : "\n") + line;
  }
  ponerTexto("practica_solucion", solucion);
  // Every step opens in the steps panel the calculators share, once the solution shows.
  if (auto* b = stage_.scene()->find("pasos_btn")) b->visible = s.solutionShown();
  if (s.solutionShown()) {
    guardarPasos(kPractica, practice::workedSteps(problem, lib, lang));
  } else {
    olvidarPasos(&kPractica);
  }

  ponerTexto("practica_progreso", textoProgreso(s, lib, lang));
  stage_.markDirty();
}

}  // namespace cargas::app
