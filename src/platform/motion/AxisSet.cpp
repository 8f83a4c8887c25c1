/*
 * Registers the three flags as fields x, y and z.
 */
#include "platform/motion/AxisSet.h"

namespace engine {

GHOSTLINE_REFLECT_RECORD(AxisSet, t) {
    t.field("x", &AxisSet::x).field("y", &AxisSet::y).field("z", &AxisSet::z);
}

}  // namespace engine
