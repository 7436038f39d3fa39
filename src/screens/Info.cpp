#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

void BuildInfo(platform::World& world) {
    MakeCanvas(world);
}

}  // namespace screens
