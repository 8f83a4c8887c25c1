#include "platform/scene/Debug.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Printable.h"

#include <cstdio>
#include <exception>

namespace engine {

void DebugLog::write(std::string text, uint64_t frame, double time) {
    if (echo_) {
        // Not "%s": a NUL inside the text would end the printed line there.
        std::string shown = printable(text);
        std::printf("[%llu %.3f] %.*s\n", static_cast<unsigned long long>(frame), time, static_cast<int>(shown.size()),
                    shown.data());
        // Redirected to a file, stdout is fully buffered: without this a crash or a kill
        // would lose the lines that lead up to it.
        std::fflush(stdout);
    }
    lines_.push_back({std::move(text), frame, time});
    trim();
}

void DebugLog::setCapacity(size_t lines) {
    capacity_ = lines < 1 ? 1 : lines;
    trim();
}

void DebugLog::trim() {
    while (lines_.size() > capacity_) {
        lines_.pop_front();
        ++dropped_;
    }
}

bool DebugLog::contains(std::string_view text) const { return count(text) > 0; }

size_t DebugLog::count(std::string_view text) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

size_t DebugLog::countContaining(std::string_view part) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(part) != std::string::npos) ++n;
    return n;
}

void Debug::log(std::string_view text) {
    Engine* e = Engine::currentOrNull();
    if (!e) {
        std::string shown = printable(text);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(shown.size()), shown.data());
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
