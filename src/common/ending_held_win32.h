#pragma once

namespace vqr {

// Holds the ending off while it lives: a console event that ends the program meanwhile waits
// to run the ending actions until the holder is dropped, and once they have begun, a new holder
// waits for good (the program is ending). So a step of the program's own thread that an ending
// action undoes (creating a work file and recording it) is either done whole before the
// actions or never begun; a fault within the step runs the actions at once. Holders are not
// nested, and are held by the program's own thread. Defined with the ending signals, whose lock it
// takes.
class EndingHeld {
  public:
    EndingHeld();
    ~EndingHeld();
    EndingHeld(const EndingHeld&) = delete;
    EndingHeld& operator=(const EndingHeld&) = delete;
};

}  // namespace vqr
