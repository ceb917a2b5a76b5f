#pragma once
// Ending the running copy, or replacing it with a new one.

namespace tovik {

class ProcessService {
public:
    virtual ~ProcessService() = default;

    // Ends the event loop; the process then exits with `code`.
    virtual void exit(int code) = 0;
    // Ends the event loop; once this copy has let go of everything a second
    // copy could collide with, a new copy starts with the same arguments.
    virtual void restart() = 0;
};

} // namespace tovik
