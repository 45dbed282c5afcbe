/*
 * Turns lines of text into engine input. A detached reader thread queues each non-blank line under
 * a lock, and tasks handed to the caller's post function take one line each, run it as a command
 * and post a successor while lines remain. A flag kept beside the queue stops the two sides from
 * posting twice for the same line. Commands end in injected keys, text or touches, in the
 * toolkit's tap router or in a quit request. Tap, Drag and Type can also be called directly, past
 * the queue.
 */
#include "app/ConsoleInput.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/TapRouter.h"

namespace app {

namespace {

std::vector<std::string> Words(const std::string& line) {
    // Extraction skips runs of whitespace, so "  tap  3 4 " gives tap, 3 and 4, and a line of
    // blanks gives no words at all.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A whole word as a finite number.
bool ReadNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    // The end check refuses "12px", the error code refuses "1e99" as out of range for a float, and
    // isfinite is needed because from_chars accepts "inf" and "nan".
    return ec == std::errc() && stop == end && std::isfinite(value);
}

// The lines read but not yet applied, shared by the reader thread and the main thread's tasks.
struct PendingLines {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool scheduled = false;  // a task that applies the next line is posted
};

// Takes exactly one line off the queue, which must not be empty because front() is not checked.
// That holds since a task is posted only after a push or while lines remain.
void ApplyNext(const std::shared_ptr<PendingLines>& pending, const std::function<void(std::function<void()>)>& post) {
    std::string line;
    {
        std::lock_guard<std::mutex> lock(pending->mutex);
        line = std::move(pending->lines.front());
        pending->lines.pop_front();
        // Set under the same lock as the pop, so a line the reader adds later either finds a task
        // already posted or posts one itself; no line is left stranded.
        pending->scheduled = !pending->lines.empty();
        // The lock is still held during this call, so post may only queue the task. Running it at
        // once would lock the same mutex again on the same thread.
        if (pending->scheduled)
            post([pending, post] { ApplyNext(pending, post); });
    }
    // Runs after the lock is released, so the reader can go on queueing during a command.
    if (!ApplyConsoleCommand(line))
        engine::Debug::LogWarning("[ConsoleInput]Unknown command: " + line);
}

}  // namespace

void Tap(engine::Vector2 screen) {
    // The router counts y downwards from the top: on a screen 1280 high, y = 1000 becomes 280.
    toolkit::TapRouter::TapScreen({screen.x, static_cast<float>(engine::Screen::height()) - screen.y});
}

bool Drag(engine::Vector2 from, engine::Vector2 to) {
    toolkit::GRoot* root = toolkit::GRoot::inst();
    const engine::Vector2 rootFrom =
        root->ScreenToRoot({from.x, static_cast<float>(engine::Screen::height()) - from.y});
    // With the stage's input off the hit test is skipped, and the drag goes to the engine even
    // above a toolkit object.
    if (toolkit::Stage::touchEnabled && toolkit::TapRouter::HitTest(rootFrom))
        return false;
    const engine::InputEventSystem* system = engine::InputEventSystem::current();
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10;
    engine::Touch touch;
    touch.position = from;
    touch.phase = engine::TouchPhase::Began;
    engine::Input::InjectTouch(touch);
    const engine::Vector2 way = to - from;
    touch.phase = engine::TouchPhase::Moved;
    // With a threshold of 10, a drag by (30, 40) has length 50 and first moves by (6, 8). A drag
    // of exactly the threshold's length skips this step.
    if (way.magnitude() > threshold) {
        touch.position = from + way.normalized() * threshold;
        engine::Input::InjectTouch(touch);
    }
    // A drag that ends where it began sends only the Began and Ended touches.
    if (way != engine::Vector2::zero()) {
        touch.position = to;
        engine::Input::InjectTouch(touch);
    }
    touch.position = to;
    touch.phase = engine::TouchPhase::Ended;
    engine::Input::InjectTouch(touch);
    return true;
}

void Type(const std::string& text) {
    engine::Input::InjectText(text);
    engine::Input::InjectKeyDown(engine::KeyCode::Return);
}

bool ApplyConsoleCommand(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty())
        return false;
    const std::string& command = words[0];
    if (words.size() == 1 && command == "home") {
        engine::Input::InjectKeyDown(engine::KeyCode::Home);
    } else if (words.size() == 1 && command == "back") {
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    } else if (words.size() == 1 && command == "quit") {
        engine::Application::Quit();
    } else if (words.size() == 3 && command == "tap") {
        float x = 0, y = 0;
        if (!ReadNumber(words[1], x) || !ReadNumber(words[2], y))
            return false;
        Tap({x, y});
    } else if (words.size() == 5 && command == "drag") {
        float numbers[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            if (!ReadNumber(words[i + 1], numbers[i]))
                return false;
        }
        // The result is dropped on purpose of the return value's meaning: a drag the toolkit takes
        // still counts as an understood command.
        Drag({numbers[0], numbers[1]}, {numbers[2], numbers[3]});
    } else if (command == "type" && words.size() > 1) {
        // The text is the rest of the line after "type" and one blank, blanks inside kept.
        const size_t start = line.find("type") + 5;
        // The first "type" in the line is the command word itself, even after leading blanks: "
        // type a b" finds it at 2, starts at 7 and types "a b". A second blank after the command
        // becomes part of the text.
        Type(line.substr(start));
    } else {
        return false;
    }
    return true;
}

// The thread is detached and keeps only a reference to the stream, so the stream must live as long
// as the thread may read.
void StartConsoleInput(std::istream& in, std::function<void(std::function<void()>)> post) {
    std::thread([&in, post = std::move(post)] {
        // Shared ownership lets tasks already posted finish their lines after the reader thread
        // has ended.
        auto pending = std::make_shared<PendingLines>();
        for (std::string line; std::getline(in, line);) {
            if (Words(line).empty())
                continue;
            std::lock_guard<std::mutex> lock(pending->mutex);
            pending->lines.push_back(std::move(line));
            // The exchange sets the flag and yields its old value: the first line posts a task,
            // and lines that arrive while one is waiting only join the queue.
            if (!std::exchange(pending->scheduled, true))
                post([pending, post] { ApplyNext(pending, post); });
        }
    }).detach();
}

}  // namespace app
