// Sequence.
#include "engine/action/Sequence.h"

#include "engine/base/Log.h"

namespace fl {

// Plays finite actions in order on one timeline. init() retains the parts and notes when each
// begins; step() and update() both feed advance(), which starts, updates and stops parts from
// next_ onward and never moves next_ back. startWithTarget() rewinds next_, so it has to come
// before any stepping. The other factories gather their arguments into a list for the vector form
// of create().
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    va_list rest;
    va_start(rest, first);
    Sequence* s = createWithVariableList(first, rest);
    va_end(rest);
    return s;
}

Sequence* Sequence::createWithVariableList(FiniteTimeAction* first, va_list rest) {
    std::vector<FiniteTimeAction*> list;
    // A null first action gives an empty sequence, and the variable arguments are then not read.
    if (first) {
        list.push_back(first);
        while (FiniteTimeAction* a = va_arg(rest, FiniteTimeAction*)) list.push_back(a);
    }
    return create(list);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            Log::write("action: Sequence: a null action was left out");
            continue;
        }
        a->retain();
        actions_.push_back(a);
        // Parts of 1, 0 and 2 seconds get the starts 0, 1 and 1, and the total becomes 3. Skipped
        // null entries take no slot, so both vectors keep matching indexes.
        starts_.push_back(total);
        total += a->duration();
    }
    initWithDuration(float(total));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    if (running_ && next_ < actions_.size()) actions_[next_]->stop(); // restarted while running
    ActionInterval::startWithTarget(target);
    next_ = 0;
    running_ = false;
}

void Sequence::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    bool final = isDone();
    // The closing step passes the exact duration, and the flag finishes all remaining parts in
    // order, even when one long frame jumps over several of them.
    advance(final ? double(duration_) : elapsed_, final);
}

void Sequence::update(float t) {
    // Reached directly only through easings and other wrappers: t may leave [0, 1] a little. A swing
    // back (back-in, elastic) goes to the running part as a fraction below 0; finished parts are never
    // replayed, so instants still fire once.
    advance(double(t) * duration_, t == 1.0f);
}

void Sequence::advance(double time, bool final) {
    const unsigned run = startCount();
    // A part can stop or restart the sequence from inside its own calls. The loop then has to
    // return at once, since next_ and running_ may already describe a new run.
    auto gone = [&] { return stopped() || startCount() != run; };
    const std::size_t n = actions_.size();
    while (next_ < n) {
        FiniteTimeAction* a = actions_[next_];
        float d = a->duration();
        bool last = next_ + 1 == n;
        // The last timed part may run past its end under an easing; it finishes with the sequence.
        bool finishes = final || d <= 0 || (!last && time >= starts_[next_] + d - kActionTimeEpsilon);
        // A part whose whole time fell within one frame is still started before its update(1), so
        // it sees the node as the part before it left it.
        if (!running_) {
            running_ = true;
            a->startWithTarget(target_);
            if (gone()) return;
        }
        if (!finishes) {
            // With parts of 1 s and 2 s at time 2, the first part finishes and the second gets (2
            // - 1) / 2 = 0.5. The duration is above zero here, because parts without length count
            // as finishing.
            a->update(float((time - starts_[next_]) / d));
            return;
        }
        a->update(1.0f);
        if (gone()) return;
        // Cleared before the part is stopped, so a stop() of the sequence made from inside that
        // call does not stop the part a second time.
        running_ = false;
        a->stop();
        ++next_;
    }
}

void Sequence::stop() {
    if (running_ && next_ < actions_.size()) actions_[next_]->stop();
    running_ = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    // Each part is cloned because parts hold the state of their run and cannot be shared between
    // two sequences.
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) copies.push_back((*it)->reverse());
    return create(copies);
}

} // namespace fl
