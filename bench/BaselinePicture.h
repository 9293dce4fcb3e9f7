// The picture every baseline draws, as the app's screens begin: a light background, a
// coloured title bar and one line of DejaVu Sans on it. Header-only, so each baseline
// program stays one small file with nothing of the app in it.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

namespace baseline {

inline constexpr int kWidth = 800, kHeight = 480;

struct Title {
  SDL_Texture* texture = nullptr;  // null when the font could not be read
  SDL_Rect at{};
};

// The title's line of text as a texture of `renderer` (TTF_Init must have run).
inline Title makeTitle(SDL_Renderer* renderer) {
  Title title;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  if (font == nullptr) return title;
  if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Fuerza neta sobre una carga", {0xFF, 0xFF, 0xFF, 0xFF})) {
    title.texture = SDL_CreateTextureFromSurface(renderer, text);
    title.at = SDL_Rect{20, (48 - text->h) / 2, text->w, text->h};
    SDL_FreeSurface(text);
  }
  TTF_CloseFont(font);
  return title;
}

// One frame, presented; `shift` moves the title bar's rectangle along, for animations.
inline void drawFrame(SDL_Renderer* renderer, const Title& title, int shift = 0) {
  SDL_SetRenderDrawColor(renderer, 0xF4, 0xF6, 0xFA, 0xFF);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 0xC0, 0x39, 0x2B, 0xFF);
  const SDL_Rect bar{shift, 0, kWidth - shift, 48};
  SDL_RenderFillRect(renderer, &bar);
  SDL_RenderCopy(renderer, title.texture, nullptr, &title.at);
  SDL_RenderPresent(renderer);
}

}  // namespace baseline
