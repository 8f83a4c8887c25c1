/*
 * Stores the draw size with both sides clamped to at least 1 and answers Screen queries from the
 * current engine's Display.
 */
#include "platform/render/Display.h"

namespace engine {

void Display::setSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

namespace Screen {
int width() { return Engine::current().subsystem<Display>().width(); }
int height() { return Engine::current().subsystem<Display>().height(); }
}  // namespace Screen

}  // namespace engine
