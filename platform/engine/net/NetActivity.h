#pragma once
// The network operations of the engine that the program waits on and that only its own frames move on: the
// connects of client WebSockets and the web requests over http and https. One NetActivity is held for each such
// operation from its start to its end (End, or the holder's destruction when it never completes). A test that
// drives the program on a simulated clock reads InProgress to run frames of no game time until they are over, so
// that they end at the same simulated time however long the machine takes.
#include <cstdint>

namespace engine {

class NetActivity {
public:
    NetActivity();
    ~NetActivity();
    NetActivity(const NetActivity&) = delete;
    NetActivity& operator=(const NetActivity&) = delete;

    // The operation is over; later calls do nothing.
    void End();

    // Operations of every engine of the process that are running now.
    static int64_t InProgress();

private:
    bool running_ = true;
};

}  // namespace engine
