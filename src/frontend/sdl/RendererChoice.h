// Which SDL renderer the window draws with: the GPU where the machine has one, SDL's own
// software renderer where OpenGL would only be emulated on the CPU (a software GL driver
// costs about 90 MB and much of a core for a picture the software renderer draws in about a
// millisecond).
#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace cargas::frontend {

// True when the system offers programs a GPU: a DRM render node on Linux; assumed elsewhere.
// Cheap: it loads no graphics driver.
bool gpuPresent();

// True when the renderer draws on the CPU: SDL's software renderer, or OpenGL through a
// software rasterizer (Mesa's llvmpipe, softpipe or swrast).
bool rendersOnCpu(SDL_Renderer* renderer);

// The window's renderer. With `tryGpu`, SDL's accelerated one, kept when `keepCpuGl` or
// when it really runs on a GPU; otherwise, or when that fails, SDL's software renderer with
// no OpenGL behind the window. Null with SDL's error when none can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool tryGpu, bool keepCpuGl);

}  // namespace cargas::frontend
