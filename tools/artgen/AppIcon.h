#pragma once

#include "Image.h"

namespace artgen {

// The game's icon, `size` pixels square: four balls of four colours on the night sky, about to
// meet. A maskable icon fills its whole square and keeps the balls inside the circle that every
// launcher's mask leaves; the plain one is a rounded tile with clear corners.
Image DrawAppIcon(int size, bool maskable);

}  // namespace artgen
