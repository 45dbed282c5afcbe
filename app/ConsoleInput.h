#pragma once
// The desktop driver's input: commands read line by line from a stream (standard input for the program)
// become the engine's key and touch input of the next frame. The reader runs on a thread of its own and hands
// the lines to the main thread through the engine's main-thread executor.
//
//   home | back       the Home or Back (Escape) key goes down
//   tap X Y           a tap at screen pixel (X, Y), y upwards, through the toolkit's tap router: a toolkit object
//                     there takes it, else (and always while the stage's input is off) the engine gets a touch
//   drag X1 Y1 X2 Y2  a drag from (X1, Y1) to (X2, Y2) as the engine's touches of one frame, unless a toolkit
//                     object at the start takes it
//   type TEXT         the rest of the line typed into the focused input field, then Return
//   quit              asks the application to end
//
// A line is read whole before anything is done: a command with words missing or left over does nothing. A line
// of blanks is an empty line and is skipped. Lines are applied in the order they came, one a frame, so that the
// input of one line is seen by the frame before the next line acts (`home` then `quit` presses Home first).
#include <functional>
#include <istream>
#include <string>

#include "platform/engine/Vector.h"

namespace app {

// A tap at a screen point (pixels, y upwards) through the toolkit's tap router.
void Tap(engine::Vector2 screen);
// A drag from `from` to `to` (screen pixels, y upwards) as the touches of the next frame: down at the start, a
// move as far as the event system's drag threshold towards the end (so the drag begins next to the start), a
// move to the end, up there. A drag shorter than the threshold stays a press and a release. False, and nothing
// sent, when the toolkit takes a tap at the start.
bool Drag(engine::Vector2 from, engine::Vector2 to);
// The text as the next frame's typed text, with the Return key.
void Type(const std::string& text);

// Applies one command line on the main thread; false (and nothing done) for a line it does not understand.
bool ApplyConsoleCommand(const std::string& line);

// Starts the reader thread over `in`. `post` (thread-safe) must run its task on the main thread at a later frame
// than the one in progress, as MainThreadExecutor::PostNextFrame does; each task applies one line and posts the
// next. The thread ends at the end of the stream.
void StartConsoleInput(std::istream& in, std::function<void(std::function<void()>)> post);

}  // namespace app
