#include "app/ConsoleInput.h"

#include <sstream>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"

namespace app {

bool ApplyConsoleCommand(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "home") {
        engine::Input::InjectKeyDown(engine::KeyCode::Home);
    } else if (command == "back") {
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    } else if (command == "tap") {
        float x = 0, y = 0;
        if (!(words >> x >> y))
            return false;
        engine::Touch began;
        began.position = engine::Vector2(x, y);
        began.phase = engine::TouchPhase::Began;
        engine::Input::InjectTouch(began);
        engine::Touch ended = began;
        ended.phase = engine::TouchPhase::Ended;
        engine::Input::InjectTouch(ended);
    } else if (command == "quit") {
        engine::Application::Quit();
    } else {
        return false;
    }
    std::string rest;
    return !(words >> rest);
}

void StartConsoleInput(std::istream& in, std::function<void(std::function<void()>)> post) {
    std::thread([&in, post = std::move(post)] {
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty())
                continue;
            post([line] {
                if (!ApplyConsoleCommand(line))
                    engine::Debug::LogWarning("[ConsoleInput]Unknown command: " + line);
            });
        }
    }).detach();
}

}  // namespace app
