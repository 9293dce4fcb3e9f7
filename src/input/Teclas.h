// The sixteen keys of the on-screen keypad, as the screens place them, and what each one
// sends. Every part that taps, checks or drives the keypad reads this one table.
#pragma once
#include <array>
#include <cstdint>

namespace cargas::app {

struct Tecla {
  const char* nombre;
  std::uint32_t caracter;  // 0: no key event (Next moves to the next field instead)
  std::uint32_t codigo;
};

inline constexpr std::array<Tecla, 16> kTeclas{{
    {"tecla0_btn", '0', '0'},
    {"tecla1_btn", '1', '1'},
    {"tecla2_btn", '2', '2'},
    {"tecla3_btn", '3', '3'},
    {"tecla4_btn", '4', '4'},
    {"tecla5_btn", '5', '5'},
    {"tecla6_btn", '6', '6'},
    {"tecla7_btn", '7', '7'},
    {"tecla8_btn", '8', '8'},
    {"tecla9_btn", '9', '9'},
    {"tecla_menos_btn", '-', 189},
    {"tecla_mas_btn", '+', 187},
    {"tecla_coma_btn", '.', 190},
    {"tecla_anterior_btn", 'E', 'E'},
    {"tecla_atras_btn", 8, 8},
    {"tecla_siguiente_btn", 0, 0},
}};

// The keypad's background, which slides with the keys.
inline constexpr const char* kFondoTeclado = "fondo_teclado_mc";

// The key that types the character, or null (the keypad types digits, signs, the point
// and the E of the exponent).
inline const Tecla* teclaQueEscribe(std::uint32_t caracter) {
  if (caracter < 0x20) return nullptr;
  for (const Tecla& t : kTeclas) {
    if (t.caracter == caracter) return &t;
  }
  return nullptr;
}

}  // namespace cargas::app
