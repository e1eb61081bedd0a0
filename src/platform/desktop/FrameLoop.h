#pragma once
// The window's frame loop. On the desktop it is a plain loop; in the browser every frame returns
// to the page, which calls the next one, so the program lives in an object instead of on the stack.
#include <memory>
#include <string>

namespace wc {

class FrameProgram {
public:
    virtual ~FrameProgram() = default;
    // One frame: input, step, picture. False when the program is done.
    virtual bool frame() = 0;
    // True while nothing moves (the window lost focus): the loop may wait for an event.
    virtual bool idle() const { return false; }
    // After the last frame: what is left to print, and the exit code.
    virtual int finish() = 0;
    // A question from outside (the browser page and its tests), answered from the running game.
    virtual std::string answer(const std::string& question) { return {}; }
    // The page went out of sight (another tab, the phone's lock, a closing tab), or came back. The
    // browser calls no frames meanwhile.
    virtual void hidden() {}
    virtual void shown() {}
};

// Runs frames until one returns false, then finishes; returns the exit code. In the browser the
// process ends with that code instead, once the page stops calling frames.
int run_frame_loop(std::unique_ptr<FrameProgram> program);

}  // namespace wc
