/*
 * Forwards a component's requests to its object and to the engine's schedulers, and runs
 * registered operations by name. Calls by name end in invokeChecked(), after invokeOperation() or
 * invokeOperationWith() has looked up the operation and compared the arguments with its
 * parameters. The first takes one argument and logs what does not fit; the second takes a list and
 * reports through a string. Apart from setEnabled() and startSequence(), the methods that use the
 * object expect it to be attached already.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored at this point, so on a detached or inactive object the switch is
    // remembered but no hook runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    Engine& e = gameObject_->engine();
    if (on) e.enableComponent(*this);
    else e.disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

SequenceHandle Component::startSequence(Sequence seq, std::string_view name) {
    if (!gameObject_) return {};  // not attached to any object
    if (!gameObject_->activeInHierarchy()) {
        Debug::log("sequence not started: '" + gameObject_->name() + "' is inactive");
        return {};
    }
    return gameObject_->engine().sequences().start(this, std::move(seq), name);
}

void Component::stopSequence(SequenceHandle h) { gameObject_->engine().sequences().stop(h); }
void Component::stopSequence(std::string_view name) { gameObject_->engine().sequences().stopNamed(this, name); }
void Component::stopAllSequences() { gameObject_->engine().sequences().stopAll(this); }

void Component::Invoke(std::string_view op, float delay) {
    Engine& e = gameObject_->engine();
    // The scheduler gets an absolute game time: at time 12 a delay of 0.5 gives 12.5. The final 0
    // is the period, meaning a single call.
    e.invokes().add(*this, op, e.time().time + delay, 0);
}

void Component::InvokeRepeating(std::string_view op, float delay, float period) {
    Engine& e = gameObject_->engine();
    // A non-positive period would fire every frame forever; treat it as a single call.
    e.invokes().add(*this, op, e.time().time + delay, period > 0 ? period : 0);
}

void Component::CancelInvoke() { gameObject_->engine().invokes().cancel(*this, {}); }
void Component::CancelInvoke(std::string_view op) {
    // An empty name is what CancelInvoke() passes to cancel everything, so it is stopped here
    // rather than wiping all pending invokes.
    if (!op.empty()) gameObject_->engine().invokes().cancel(*this, op);
}
bool Component::IsInvoking(std::string_view op) const { return gameObject_->engine().invokes().pending(*this, op); }
bool Component::IsInvoking() const { return gameObject_->engine().invokes().pending(*this, {}); }

void Component::SendMessage(std::string_view op, const Value& arg) const { gameObject_->SendMessage(op, arg); }
void Component::BroadcastMessage(std::string_view op, const Value& arg) const {
    gameObject_->BroadcastMessage(op, arg);
}

bool Component::callOperation(std::string_view op, const Value& arg) { return invokeOperation(*this, op, arg, true); }

namespace {
/// Arguments checked: a throw inside the operation is logged, never passed on.
bool invokeChecked(Component& c, const TypeInfo& owner, const OpInfo& op, const Value* args) {
    try {
        op.invoke(owner.self(&c), op.fn, args);
    } catch (...) {
        // Must stay inside the catch block, because logException() rethrows the current exception
        // to read its text.
        Debug::logException(c.type().name + "." + op.name);
    }
    // True means the operation was found and called, even if it threw.
    return true;
}
}  // namespace

bool invokeOperation(Component& c, std::string_view opName, const Value& arg, bool logMissing) {
    const TypeInfo* owner = nullptr;
    // Besides the operation, findOp() fills in the owner type, whose self() turns the component
    // into the object pointer the operation is invoked on.
    const OpInfo* op = c.type().findOp(opName, &owner);
    if (!op) {
        if (logMissing) Debug::log(std::string("no operation '") + std::string(opName) + "' on " + c.type().name);
        return false;
    }
    if (op->params.size() > 1) {
        Debug::log(std::string("operation ") + c.type().name + "." + op->name + " takes " +
                   std::to_string(op->params.size()) + " arguments; a message, invoke or button passes one");
        return false;
    }
    // When param is null this check is skipped, so the argument's kind does not matter.
    if (op->param && !argumentFits(*op->param, arg)) {
        Debug::log(std::string("operation ") + c.type().name + "." + op->name + " takes " + op->param->name +
                   ", not " + valueKindName(arg));
        return false;
    }
    return invokeChecked(c, *owner, *op, &arg);
}

bool invokeOperationWith(Component& c, std::string_view opName, const std::vector<Value>& args, std::string& error) {
    const TypeInfo* owner = nullptr;
    const OpInfo* op = c.type().findOp(opName, &owner);
    if (!op) {
        error = c.type().name + " has no operation '" + std::string(opName) + "'";
        return false;
    }
    // The counts must agree before the loop below, which uses one index for both args and params.
    if (args.size() != op->params.size()) {
        error = c.type().name + "." + op->name + " takes " + std::to_string(op->params.size()) + " argument" +
                (op->params.size() == 1 ? "" : "s") + ", not " + std::to_string(args.size());
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i)
        if (!argumentFits(*op->params[i], args[i])) {
            // The position is named only when there are several arguments: a misfit at i = 1 of
            // two reads "as argument 2".
            error = c.type().name + "." + op->name + " takes " + op->params[i]->name +
                    (args.size() > 1 ? " as argument " + std::to_string(i + 1) : std::string()) + ", not " +
                    valueKindName(args[i]);
            return false;
        }
    return invokeChecked(c, *owner, *op, args.data());
}

}  // namespace engine
