#!/usr/bin/env bash
# Writes a PNG of every screen in both languages, plus each calculator with a worked
# example, the keypad shown and a unit list unfolded, each calculator's diagram and
# steps with a worked example, a note on an odd result, and the practice screen's verdicts,
# into a folder (default: gallery/); then the same held upright, into its portrait/
# folder (screens without a portrait arrangement show their landscape one there).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-gallery}
bin=${CARGAS_BIN:-build/default/src/frontend/cargas}
if [ ! -x "$bin" ]; then
  scripts/deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target cargas
fi
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

screens=(010_menu_inicial 011_menu_fuerza 0111_menu_fuerza 0112_menu_fuerza 0113_menu_fuerza
  012_menu_campo 0121_menu_campo 0122_menu_campo 0123_menu_campo 013_menu_potencial 0131_menu_potencial
  0132_menu_potencial 0133_menu_potencial 014_menu_energia 0141_menu_energia 0142_menu_energia
  0143_menu_energia 0144_menu_energia 0151_menu_resumen 016_menu_vectores 0161_menu_vectores
  0162_menu_vectores 017_menu_unidades 0171_menu_unidades 0172_menu_unidades 0173_menu_unidades
  0174_menu_unidades 018_practicar)

# Worked examples for the diagram shots: the screen, its fields (NAME=TEXT, or
# unit:SELECTOR:OPTION to pick a unit) and the field typed last, on the keypad.
diagrams=(
  "0112_menu_fuerza cajaq1=1E-6,cajaq2=-2E-6,unit:r2_unidad_btn:r_unidad3_btn,cajax2=3 cajay2=4"
  "0113_menu_fuerza cajaq1=1E-6,cajaq2=2E-6,cajax2=3,cajaq3=-1E-6,cajay3=4,cajaq4=-3E-6,cajax4=-2,cajay4=-2,cajaz4=1,cajaq5=1E-9,cajax5=1,cajay5=1 cajaz5=2"
  "0122_menu_campo cajaq1=5E-9,cajay2=0.4,cajaz2=0.2 cajax2=0.3"
  "0123_menu_campo cajaq1=2E-9,cajax1=1,cajaq2=-3E-9,cajay2=2,cajaq3=1E-9,cajaz3=1.5,cajax5=1,cajay5=1 cajaz5=1"
  "0132_menu_potencial cajax1=0.1,cajax2=0.3,cajay2=0.2,cajaz2=0.1 cajaq1=-4E-9"
  "0133_menu_potencial cajaq1=2E-9,cajaq2=-1E-9,cajax2=0.5,cajaq3=3E-9,cajay3=0.5,cajaz3=0.3,cajay5=0.3 cajax5=0.3"
  "0142_menu_energia cajaq1=3E-6,unit:r2_unidad_btn:r_unidad3_btn,cajax2=5,cajay2=2,cajaz2=3 cajaq2=-2E-6"
  "0143_menu_energia cajaq1=1E-6,cajaq2=2E-6,cajax2=1,cajaq3=-1E-6,cajay3=1,cajaz4=1 cajaq4=1E-6"
  "0144_menu_energia cajaQ=1E-9,unit:rB_unidad_btn:r_unidad5_btn,cajaq1=2E-6,cajaq2=-1E-6,cajay2=0.1 cajaxA=0.2"
  "0162_menu_vectores cajax1=1,cajay1=2,cajax2=4,cajay2=6 cajaz2=2"
)

# The Calculate button of each screen with a diagram example, for the steps shots.
declare -A calculate=([0112_menu_fuerza]=calcularFuerza1_btn [0113_menu_fuerza]=calcularFuerza2_btn
  [0122_menu_campo]=calcularCampo1_btn [0123_menu_campo]=calcularCampo2_btn
  [0132_menu_potencial]=calcularPotencial1_btn [0133_menu_potencial]=calcularPotencial2_btn
  [0142_menu_energia]=calcularEnergia1_btn [0143_menu_energia]=calcularEnergia2_btn
  [0144_menu_energia]=calcularEnergia4_btn [0162_menu_vectores]=calcularVectores1_btn)

script=$(mktemp)
# The whole walk, once per arrangement.
walk() {
  echo "tick 20"
  echo "shot $out/intro.png"
  echo "settle"
  echo "goto Idioma"
  echo "shot $out/Idioma.png"
  for s in "${screens[@]}"; do
    for lang in "" "_EN"; do
      echo "goto $s$lang"
      echo "settle"
      echo "shot $out/$s$lang.png"
    done
  done
  for lang in "_EN" ""; do
    if [ -z "$lang" ]; then
      # The overlay speaks the app's language: switch to Spanish for these shots.
      echo "key menu"
      echo "tap menu_menu_btn_EN"
      echo "tap espanol_btn_EN"
      echo "settle"
    fi
    # A worked example on the force screen, then the keypad and a list.
    echo "goto 0112_menu_fuerza$lang"
    echo "settle"
    echo "set cajaq1 1E-6"
    echo "set cajaq2 -2E-6"
    echo "set cajax2 3"
    echo "set cajay2 4"
    echo "tap calcularFuerza1_btn"
    echo "settle"
    echo "shot $out/example_0112$lang.png"
    echo "tap cajaq1"
    echo "settle"
    echo "type 1E-6"
    echo "shot $out/keypad_0112$lang.png"
    echo "tap q2_unidad_btn"
    echo "settle"
    echo "shot $out/charge_list_0112$lang.png"
    echo "goto 0144_menu_energia$lang"
    echo "settle"
    echo "tap rA_unidad_btn"
    echo "settle"
    echo "shot $out/length_list_0144$lang.png"
    # The diagram of every calculator with a worked example, the keypad shown on a field.
    for example in "${diagrams[@]}"; do
      read -r screen fields focus <<<"$example"
      echo "goto $screen$lang"
      echo "settle"
      for f in ${fields//,/ }; do
        case "$f" in
          unit:*) IFS=: read -r _ selector option <<<"$f"; echo "tap $selector"; echo "settle"; echo "tap $option"; echo "settle" ;;
          *) echo "set ${f%%=*} ${f#*=}" ;;
        esac
      done
      # The last field is typed on the keypad, with the panel open over it.
      echo "tap ${focus%%=*}"
      echo "settle"
      echo "tap diagrama_btn"
      echo "type ${focus#*=}"
      echo "shot $out/diagram_$screen$lang.png"
    done
    # The worked solution of every calculator on the same examples, and of the converter.
    for example in "${diagrams[@]}" "0172_menu_unidades cajax2=5 cajax2=5"; do
      read -r screen fields last <<<"$example"
      echo "goto $screen$lang"
      echo "settle"
      for f in ${fields//,/ } $last; do
        case "$f" in
          unit:*) IFS=: read -r _ selector option <<<"$f"; echo "tap $selector"; echo "settle"; echo "tap $option"; echo "settle" ;;
          *) echo "set ${f%%=*} ${f#*=}" ;;
        esac
      done
      echo "tap ${calculate[$screen]:-calcularUnidades1_btn}"
      echo "tap pasos_btn"
      echo "shot $out/steps_$screen$lang.png"
    done
    # A text that is no number: the note below the results.
    echo "goto 0112_menu_fuerza$lang"
    echo "settle"
    echo "set cajaq1 1"
    echo "set cajaq2 1"
    echo "set cajax1 0,5"
    echo "tap calcularFuerza1_btn"
    echo "shot $out/steps_note_0112$lang.png"
    # Turned by a drag, and two charges on one point.
    echo "goto 0123_menu_campo$lang"
    echo "settle"
    echo "set cajaq1 2E-9"
    echo "set cajaq2 -3E-9"
    echo "set cajaq3 1E-9"
    echo "set cajax1 1"
    echo "set cajay2 2"
    echo "set cajaz3 1.5"
    echo "set cajax5 1"
    echo "set cajay5 1"
    echo "set cajaz5 1"
    echo "tap diagrama_btn"
    echo "drag diagrama_vista 80 -30"
    echo "shot $out/diagram_turned$lang.png"
    echo "goto 0113_menu_fuerza$lang"
    echo "settle"
    echo "set cajaq1 1E-6"
    echo "set cajaq2 2E-6"
    echo "set cajaq3 -1E-6"
    echo "set cajax3 2"
    echo "set cajay3 1-2"
    echo "tap diagrama_btn"
    echo "shot $out/diagram_notes$lang.png"
    echo "goto 010_menu_inicial$lang"
    echo "settle"
    echo "key back"
    echo "shot $out/exit_confirmation$lang.png"
    echo "key menu"
    echo "shot $out/settings$lang.png"
    echo "tap menu_menu2_btn$lang"
    echo "tap cajak2"
    echo "settle"
    echo "shot $out/settings_constant$lang.png"
    echo "key back"
    echo "key back"
    # Practice on one code: the problem, the answer typed, a right verdict, a slip (the
    # centimetres taken as metres) and the solution shown.
    echo "practice 410007"
    echo "settle"
    echo "shot $out/practice_problem$lang.png"
    echo "tap cajaIntento"
    echo "settle"
    echo "type -0.216"
    echo "shot $out/practice_typing$lang.png"
    echo "tap comprobar_btn"
    echo "settle"
    echo "shot $out/practice_right$lang.png"
    echo "practice 410007"
    echo "tap cajaIntento"
    echo "settle"
    echo "type -2.16E-3"
    echo "tap comprobar_btn"
    echo "settle"
    echo "shot $out/practice_slip$lang.png"
    echo "tap solucion_btn"
    echo "settle"
    echo "shot $out/practice_solution$lang.png"
    echo "tap pasos_btn"
    echo "settle"
    echo "shot $out/practice_steps$lang.png"
    echo "key back"
    echo "tap diagrama_btn"
    echo "settle"
    echo "shot $out/practice_diagram$lang.png"
    echo "key back"
    echo "tap reiniciar_btn"
    echo "shot $out/practice_reset$lang.png"
    echo "key back"
    echo "goto 010_menu_inicial$lang"
    echo "settle"
  done
}
walk > "$script"
"$bin" --headless --data-dir "$data" "$script"
rm -rf "$data"/*
landscape=$out
out=$landscape/portrait
mkdir -p "$out"
walk > "$script"
"$bin" --headless --portrait --data-dir "$data" "$script"
out=$landscape
rm -f "$script"
echo "gallery written to $out/"
