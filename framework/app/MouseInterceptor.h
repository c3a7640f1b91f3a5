#pragma once
// Takes every mouse event while the App holds it (a slider being dragged),
// in place of the gadgets. It receives window pixels, not virtual units.

class MouseInterceptor {
public:
    static constexpr const char* kDebugName = "Mouse Interceptor";

    MouseInterceptor() = default;
    virtual ~MouseInterceptor() = default;
    MouseInterceptor(const MouseInterceptor&) = delete;
    MouseInterceptor& operator=(const MouseInterceptor&) = delete;

    virtual void MouseMove(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void MouseDrag(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void MouseDown(int x, int y, int button) {
        (void)x;
        (void)y;
        (void)button;
    }
    virtual void MouseUp(int x, int y, int button) {
        (void)x;
        (void)y;
        (void)button;
    }
};
