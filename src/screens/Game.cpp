#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

void BuildGame(platform::World& world) { MakeCanvas(world); }

}  // namespace screens
