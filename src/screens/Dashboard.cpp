#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

void BuildDashboard(platform::World& world) {
    MakeCanvas(world);
}

}  // namespace screens
