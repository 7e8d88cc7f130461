// Call-function actions: instant actions that call a member function of a target object, the way
// sequences end in the game's own methods. CallFunc calls it with no arguments, CallFuncN passes the
// node running the action, CallFuncND the node and a data pointer, CallFuncO an object that the
// action keeps (retains) for as long as it lives. The called code may stop the node's actions, run new
// ones, remove the node or replace the scene: target and node are kept alive for the length of the
// call, and nothing else of the action is touched afterwards. The target itself is not retained
// between calls (scenes own what they call back). Depends on action/Action, base/Selector.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Selector.h"

namespace fl {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    bool init(Ref* target, SEL_CallFunc selector);
    void update(float t) override;
    CallFunc* clone() const override { return create(callTarget_, selector_); }
    CallFunc* reverse() const override { return clone(); }
    Ref* callTarget() const { return callTarget_; }

protected:
    /// Runs fn with the call target and the node retained around it.
    template <class F> void invoke(F&& fn);
    Ref* callTarget_ = nullptr;

private:
    SEL_CallFunc selector_ = nullptr;
};

class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    bool init(Ref* target, SEL_CallFuncN selector);
    void update(float t) override;
    CallFuncN* clone() const override { return create(callTarget_, selector_); }
    CallFuncN* reverse() const override { return clone(); }

private:
    SEL_CallFuncN selector_ = nullptr;
};

class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    bool init(Ref* target, SEL_CallFuncND selector, void* data);
    void update(float t) override;
    CallFuncND* clone() const override { return create(callTarget_, selector_, data_); }
    CallFuncND* reverse() const override { return clone(); }
    void* data() const { return data_; }

private:
    SEL_CallFuncND selector_ = nullptr;
    void* data_ = nullptr;
};

class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;
    bool init(Ref* target, SEL_CallFuncO selector, Ref* object);
    void update(float t) override;
    CallFuncO* clone() const override { return create(callTarget_, selector_, object_); }
    CallFuncO* reverse() const override { return clone(); }
    Ref* object() const { return object_; }

private:
    SEL_CallFuncO selector_ = nullptr;
    Ref* object_ = nullptr; // retained
};

} // namespace fl
