#pragma once
// Tap routing. A tap is hit-tested on the root from the highest sorting order down, newest child first, over
// visible and touchable objects; the first opaque object under the point takes it. A button takes a tap as a
// whole (its own title, icon and look take none), so a button that is not opaque takes none. The taker hears
// touch-begin and touch-end, then its click bubbles up through its parents (a list hears which item). A tap
// no UI object takes (every tap, while the stage's input is off) goes to the engine's input as a touch at the
// same screen point.
#include "platform/engine/Vector.h"
#include "platform/toolkit/GObject.h"

namespace toolkit {

class TapRouter {
public:
    // The object that would take a tap at `rootPos` (design units); null when none.
    static GObject* HitTest(engine::Vector2 rootPos);
    // Routes a tap at `screenPos` (pixels from the top-left corner). Returns the taker, null when the tap went
    // to the engine (always, while the stage's input is off).
    static GObject* TapScreen(engine::Vector2 screenPos);
    static GObject* TapRoot(engine::Vector2 rootPos);
    // Taps the centre of `target`, through the router: whatever lies above it takes the tap instead.
    static GObject* TapObject(GObject* target);

private:
    static GObject* HitIn(GObject* obj, engine::Vector2 parentPos);
    static void Deliver(GObject* taker);
};

}  // namespace toolkit
