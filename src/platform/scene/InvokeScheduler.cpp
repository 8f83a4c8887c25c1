#include "platform/scene/InvokeScheduler.h"

#include "platform/scene/Component.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::add(const Component& c, std::string_view op, double due, float period) {
    entries_.push_back({c.id(), std::string(op), due, period, nextOrder_++, false});
}

void InvokeScheduler::cancel(const Component& c, std::string_view op) {
    for (auto& e : entries_)
        if (e.component == c.id() && (op.empty() || e.op == op)) e.cancelled = true;
    for (auto& e : due_)
        if (e.component == c.id() && (op.empty() || e.op == op)) e.cancelled = true;
}

bool InvokeScheduler::pending(const Component& c, std::string_view op) const {
    for (auto& e : entries_)
        if (!e.cancelled && e.component == c.id() && (op.empty() || e.op == op)) return true;
    return false;
}

void InvokeScheduler::run(double now) {
    if (entries_.empty()) return;
    due_.clear();
    for (auto& e : entries_)
        if (!e.cancelled && e.due <= now) due_.push_back(e);
    std::erase_if(entries_, [now](const Entry& e) { return e.cancelled || e.due <= now; });
    if (due_.empty()) return;
    std::stable_sort(due_.begin(), due_.end(),
                     [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Calls may add or cancel invokes; they land in entries_ and are seen next frame.
    for (size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].cancelled) continue;
        Entry e = due_[i];
        auto* c = dynamic_cast<Component*>(Object::resolve(e.component));
        if (!c) continue;
        if (e.period > 0) {
            // A repeating invoke that fell behind (a long hitch) catches up one call per
            // frame rather than in a burst.
            double next = e.due + e.period;
            if (next <= now) next = now + e.period;
            entries_.push_back({e.component, e.op, next, e.period, nextOrder_++, false});
        }
        invokeOperation(*c, e.op, {}, true);
    }
    due_.clear();
}

}  // namespace engine
