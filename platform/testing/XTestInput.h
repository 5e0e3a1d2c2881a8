// User input made through XTest for the X11 tests: keys held down until released (all of them at
// the latest when the object goes), pointer moves and clicks.
#pragma once

#include <cstdint>
#include <vector>

struct _XDisplay;

class XTestInput {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    void press(unsigned long keysym);
    void release(unsigned long keysym);
    void moveTo(int32_t x, int32_t y);
    // Presses and releases the pointer button (1 left, 3 right) where the pointer is.
    void click(unsigned button = 1);
    // Two left clicks where the pointer is, sent to the server at once: it stamps them with one
    // time, so they make a double click whatever the test's own pace.
    void doubleClick();

private:
    _XDisplay* display_;
    std::vector<unsigned> held_;
};
