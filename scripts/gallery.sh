#!/usr/bin/env bash
# Writes a PNG of every screen in both languages, plus each calculator with a worked
# example, the keypad shown and a unit list unfolded, and the practice screen's verdicts,
# into a folder (default: gallery/).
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

script=$(mktemp)
{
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
    echo "tap reiniciar_btn"
    echo "shot $out/practice_reset$lang.png"
    echo "key back"
    echo "goto 010_menu_inicial$lang"
    echo "settle"
  done
} > "$script"
"$bin" --headless --data-dir "$data" "$script"
rm -f "$script"
echo "gallery written to $out/"
