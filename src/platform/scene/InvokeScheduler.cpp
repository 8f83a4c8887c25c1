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
    // Entries (and their names) are moved, never copied: a steady frame allocates nothing.
    due_.clear();
    for (auto& e : entries_)
        if (!e.cancelled && e.due <= now) {
            due_.push_back(std::move(e));
            e.cancelled = true;  // the moved-from husk goes in the erase below
        }
    if (due_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
    // `order` is unique, so a plain sort is already stable (and, unlike stable_sort, needs
    // no buffer).
    std::sort(due_.begin(), due_.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Calls may add or cancel invokes; they land in entries_ and are seen next frame.
    for (size_t i = 0; i < due_.size(); ++i) {
        Entry& d = due_[i];
        if (d.cancelled) continue;
        auto* c = dynamic_cast<Component*>(Object::resolve(d.component));
        if (!c) continue;
        callName_.assign(d.op);  // reuses its capacity; d.op may move on below
        if (d.period > 0) {
            // Rescheduled before the call, so that IsInvoking and CancelInvoke inside it see
            // the next one. A repeating invoke that fell behind (a long hitch) catches up
            // one call per frame rather than in a burst.
            double next = d.due + d.period;
            if (next <= now) next = now + d.period;
            d.due = next;
            d.order = nextOrder_++;
            entries_.push_back(std::move(d));
        }
        invokeOperation(*c, callName_, {}, true);
    }
    due_.clear();
}

}  // namespace engine
