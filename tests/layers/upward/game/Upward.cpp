// A model file that reaches up into the scene and into SDL: the layer check refuses both.
#include <SDL.h>

#include "manager/GameManager.h"
