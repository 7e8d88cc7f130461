// Application: the lifecycle callbacks a game answers (launch finished, background, foreground).
// The front end (desktop program, headless driver) calls them. Depends on nothing.
#pragma once

namespace fl {

class Application {
public:
    virtual ~Application();
    /// Set up and run the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// The running application, if any.
    static Application* instance();

protected:
    Application();
};

} // namespace fl
