// What the browser must draw now, as one JSON text: the scene's background, then every
// shown object of the scene and then of the overlay, each object's current items before
// its children, the same order and item meaning as the SDL renderer. Positions are stage
// units; the page scales and snaps them to device pixels. Texts travel as markup runs.
//
//   {"bg":C,"ops":[OP…]}            C: a colour 0xRRGGBB as a number
//   every OP has "k" (kind) and "p":[x,y,scale,alpha], the owning object's stage
//   position, its items' scale and its alpha (its parents' included)
//   r, e   rect, ellipse   "b":[x,y,w,h] (relative to p, times scale), "f":C or -1 for
//                          none, "s":C, "w":stroke width (0 none), "r":corner radius, "o":opacity
//   l      line            "b":[x1,y1,x2,y2], "s", "w", "o"
//   g      polygon         "b", "v":[x,y,…] (relative to b's corner), "f", "s", "w", "o"
//   t      text            "b", "c":colour, "z":font size, "B":bold 0/1, "a":0 left 1 centre 2 right,
//                          "W":wrap 0/1, "o", "u":runs
//   f      text field      "b":[x,y,w,h] on the stage, "bg", "c", "bc":border colour or -1,
//                          "z", "a", "u":runs, "caret":0/1, "items":[OP…] drawn over the background
//   a run is [text, size, rise, bold, vector group, line breaks before it] (see runtime/TextMarkup.h)
#pragma once
#include <string>

#include "runtime/Stage.h"

namespace cargas::frontend {

std::string drawListJson(const rt::Stage& stage);

}  // namespace cargas::frontend
