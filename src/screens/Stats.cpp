#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

void BuildStats(platform::World& world) {
    MakeCanvas(world);
}

}  // namespace screens
