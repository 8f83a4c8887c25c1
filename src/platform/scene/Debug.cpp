#include "platform/scene/Debug.h"

#include "platform/scene/Engine.h"

#include <cstdio>
#include <exception>

namespace engine {

void DebugLog::write(std::string text, uint64_t frame, double time) {
    if (echo_) {
        std::printf("[%llu %.3f] %s\n", static_cast<unsigned long long>(frame), time, text.c_str());
        // Redirected to a file, stdout is fully buffered: without this a crash or a kill
        // would lose the lines that lead up to it.
        std::fflush(stdout);
    }
    lines_.push_back({std::move(text), frame, time});
}

bool DebugLog::contains(std::string_view text) const { return count(text) > 0; }

size_t DebugLog::count(std::string_view text) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

void Debug::log(std::string_view text) {
    Engine* e = Engine::currentOrNull();
    if (!e) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    e->log().write(std::string(text), e->time().frameCount, e->time().time);
}

std::string Debug::currentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Debug::logException(std::string_view where) {
    log("exception in " + std::string(where) + ": " + currentExceptionText());
}

}  // namespace engine
