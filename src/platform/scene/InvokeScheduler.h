#pragma once
// Invoke / InvokeRepeating: operations called by name after a delay of scaled game time.
#include "platform/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class InvokeScheduler {
public:
    void add(const Component& c, std::string_view op, double due, float period);
    void cancel(const Component& c, std::string_view op);  ///< empty op: all of c's
    bool pending(const Component& c, std::string_view op) const;
    /// Calls every invoke due at `now`, in due order; repeating ones are rescheduled.
    void run(double now);

private:
    struct Entry {
        ObjectId component;
        std::string op;
        double due;
        float period;  ///< <= 0: once
        uint64_t order;
        bool cancelled;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> due_;  ///< scratch, reused
    std::string callName_;    ///< scratch: the name of the invoke being called
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
