#pragma once
// The desktop driver's input: commands read line by line from a stream (standard input for the program)
// become the engine's key and touch input of the next frame. The reader runs on a thread of its own and hands
// every command to the main thread through the engine's main-thread executor.
//
//   home | back       the Home or Back (Escape) key goes down
//   tap X Y           a one-frame touch at screen pixel (X, Y), y upwards
//   quit              asks the application to end
#include <functional>
#include <istream>
#include <string>

namespace app {

// Applies one command line on the main thread; false (and nothing done) for a line it does not understand.
bool ApplyConsoleCommand(const std::string& line);

// Starts the reader thread over `in`; every line goes to `post` (which must be thread-safe), to be run by
// ApplyConsoleCommand on the main thread. The thread ends at the end of the stream.
void StartConsoleInput(std::istream& in, std::function<void(std::function<void()>)> post);

}  // namespace app
