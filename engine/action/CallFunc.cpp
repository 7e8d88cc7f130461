// Call-function actions.
#include "engine/action/CallFunc.h"

#include "engine/scene/Node.h"

namespace fl {

// Calls a member function of a target object whenever update() runs, whatever the time fraction.
// The update() methods copy the selector and its arguments into locals and pass invoke() a lambda
// that captures only those, so nothing in it reads the action after the call has begun. invoke()
// supplies the target and node and holds a reference to both meanwhile. A null target or null
// selector means no call is made.
template <class F> void CallFunc::invoke(F&& fn) {
    Ref* who = callTarget_;
    Node* node = target_;
    if (!who) return;
    // The call may free the node (removed from its parent) or the action itself (stopped): hold both
    // ends for its length and use only locals once it returns.
    who->retain();
    if (node) node->retain();
    fn(who, node);
    if (node) node->release();
    who->release();
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    return createAutoreleased<CallFunc>(target, selector);
}

bool CallFunc::init(Ref* target, SEL_CallFunc selector) {
    // Stored without a reference, so the owner must keep the target alive for as long as the
    // action may run.
    callTarget_ = target;
    selector_ = selector;
    return true;
}

void CallFunc::update(float) {
    SEL_CallFunc sel = selector_;
    if (sel) invoke([sel](Ref* who, Node*) { (who->*sel)(); });
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    return createAutoreleased<CallFuncN>(target, selector);
}

bool CallFuncN::init(Ref* target, SEL_CallFuncN selector) {
    // Fills the inherited callTarget_ but this class's own selector_. The base class's private
    // selector_ stays null, which is why update() has to be overridden along with init().
    callTarget_ = target;
    selector_ = selector;
    return true;
}

void CallFuncN::update(float) {
    SEL_CallFuncN sel = selector_;
    if (sel) invoke([sel](Ref* who, Node* node) { (who->*sel)(node); });
}

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    return createAutoreleased<CallFuncND>(target, selector, data);
}

bool CallFuncND::init(Ref* target, SEL_CallFuncND selector, void* data) {
    callTarget_ = target;
    selector_ = selector;
    // The pointer is passed on as it is and never freed here; clone() hands the same pointer to
    // the copy, so the data must outlive both.
    data_ = data;
    return true;
}

void CallFuncND::update(float) {
    SEL_CallFuncND sel = selector_;
    void* data = data_;
    if (sel) invoke([sel, data](Ref* who, Node* node) { (who->*sel)(node, data); });
}

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    return createAutoreleased<CallFuncO>(target, selector, object);
}

CallFuncO::~CallFuncO() {
    if (object_) object_->release();
}

bool CallFuncO::init(Ref* target, SEL_CallFuncO selector, Ref* object) {
    callTarget_ = target;
    selector_ = selector;
    object_ = object;
    // clone() comes through here with the same object, so each copy holds its own reference and
    // releases it in its destructor.
    if (object_) object_->retain();
    return true;
}

void CallFuncO::update(float) {
    SEL_CallFuncO sel = selector_;
    Ref* object = object_;
    // Leaves before the retain below, so the retain and release stay paired.
    if (!sel) return;
    if (object) object->retain(); // the call may drop the last other owner of this action
    invoke([sel, object](Ref* who, Node*) { (who->*sel)(object); });
    if (object) object->release();
}

} // namespace fl
