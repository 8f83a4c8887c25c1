/*
 * Appends each call and its scaled game time to two lists in step, so entry i of one belongs to
 * entry i of the other. Tweens reach the operations through the names registered here.
 */
#include "MotionTestSupport.h"

namespace motiontest {

void MotionRecorder::Done() {
    calls.push_back("Done");
    times.push_back(engine::Engine::current().time().time);
}
void MotionRecorder::DoneWith(std::string arg) {
    calls.push_back("Done:" + arg);
    times.push_back(engine::Engine::current().time().time);
}
void MotionRecorder::Reached(int32_t point) {
    calls.push_back("Reached:" + std::to_string(point));
    times.push_back(engine::Engine::current().time().time);
}

GHOSTLINE_REFLECT(MotionRecorder, t) {
    t.op("Done", &MotionRecorder::Done).op("DoneWith", &MotionRecorder::DoneWith).op("Reached", &MotionRecorder::Reached);
}

}  // namespace motiontest
