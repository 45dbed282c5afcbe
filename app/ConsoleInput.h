#pragma once
// The desktop driver's input: commands read line by line from a stream (standard input for the program)
// become the engine's key and touch input of the next frame. The reader runs on a thread of its own and hands
// the lines to the main thread through the engine's main-thread executor.
//
//   home | back       the Home or Back (Escape) key goes down
//   tap X Y           a one-frame touch at screen pixel (X, Y), y upwards
//   quit              asks the application to end
//
// A line is read whole before anything is done: a command with words missing or left over does nothing. A line
// of blanks is an empty line and is skipped. Lines are applied in the order they came, one a frame, so that the
// input of one line is seen by the frame before the next line acts (`home` then `quit` presses Home first).
#include <functional>
#include <istream>
#include <string>

namespace app {

// Applies one command line on the main thread; false (and nothing done) for a line it does not understand.
bool ApplyConsoleCommand(const std::string& line);

// Starts the reader thread over `in`. `post` (thread-safe) must run its task on the main thread at a later frame
// than the one in progress, as MainThreadExecutor::PostNextFrame does; each task applies one line and posts the
// next. The thread ends at the end of the stream.
void StartConsoleInput(std::istream& in, std::function<void(std::function<void()>)> post);

}  // namespace app
