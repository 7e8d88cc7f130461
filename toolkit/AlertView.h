// AlertView: a small message box made of the engine's own nodes: a tinted backdrop, a body picture
// with a title and a message, and two picture buttons with text labels. A button calls its member
// function on the target (with the target as the argument) and then the box takes itself away, in
// the frame after the tap. The caller adds the alert on top of its scene; touches outside the
// buttons are not swallowed. Depends on engine/scene (Layer, Sprite, Menu, Label) and ZAVActions.
#pragma once

#include "engine/base/Selector.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <string>

class AlertView : public fl::Layer {
public:
    static constexpr int kBackdropZ = 1000;
    static constexpr int kBodyZ = 1001;

    /// A new autoreleased alert at the window centre; the target is not retained. Null texts are
    /// shown as empty ones; a null function only closes the box.
    static AlertView* create(const char* title, const char* message, const char* button1, const char* button2,
                             fl::Ref* target, fl::SEL_CallFuncO button1Function,
                             fl::SEL_CallFuncO button2Function);
    ~AlertView() override;

    /// The button items' callbacks.
    void button1Callback(fl::Ref* sender);
    void button2Callback(fl::Ref* sender);
    /// Takes the alert out of its parent, with clean-up.
    void cleanUpCallback();
    /// Does nothing.
    void blank() {}

    /// The TrueType font name of the alert's four labels (a setting; "Marker Felt" by default).
    static void setFontName(const std::string& name);
    static const std::string& fontName();

    // --- the nodes, for inspection -----------------------------------------------------------------
    fl::Sprite* backdrop() const { return backdrop_; }
    fl::Sprite* body() const { return body_; }
    fl::Menu* buttons() const { return buttons_; }
    fl::MenuItemImage* button(int which) const {
        return which == 1 ? button1_ : which == 2 ? button2_ : nullptr;
    }
    fl::Label* title() const { return title_; }
    fl::Label* message() const { return message_; }
    fl::Label* buttonLabel(int which) const { return which == 1 ? label1_ : which == 2 ? label2_ : nullptr; }

    bool init(const char* title, const char* message, const char* button1, const char* button2,
              fl::Ref* target, fl::SEL_CallFuncO button1Function, fl::SEL_CallFuncO button2Function);

private:
    void close(fl::SEL_CallFuncO function);

    bool closing_ = false;      // a button was tapped: later taps are ignored
    fl::Ref* target_ = nullptr; // not retained
    fl::SEL_CallFuncO function1_ = nullptr, function2_ = nullptr;
    fl::Sprite* backdrop_ = nullptr;
    fl::Sprite* body_ = nullptr;
    fl::Menu* buttons_ = nullptr;
    fl::MenuItemImage* button1_ = nullptr;
    fl::MenuItemImage* button2_ = nullptr;
    fl::Label* title_ = nullptr;
    fl::Label* message_ = nullptr;
    fl::Label* label1_ = nullptr;
    fl::Label* label2_ = nullptr;
};
