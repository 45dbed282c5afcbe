#pragma once
// The unpack step's two needs until the zip helpers are part of the program: the archive unpacker and a wait on
// one worker thread. The unpacker logs an error and fails, so a start that must unpack stops at that step.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class UnpackSeam {
public:
    static bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder);
};

// Runs the task on its own thread; keepWaiting() is true until it returns. The thread is joined when the wait
// object goes, so a routine stopped while waiting never leaves it running unowned.
class UnpackTask {
public:
    explicit UnpackTask(std::function<void()> task)
        : thread_([this, task = std::move(task)] {
              task();
              running_ = false;
          }) {}
    ~UnpackTask() {
        if (thread_.joinable())
            thread_.join();
    }
    UnpackTask(const UnpackTask&) = delete;
    UnpackTask& operator=(const UnpackTask&) = delete;

    bool keepWaiting() const { return running_; }

private:
    std::atomic<bool> running_{true};
    std::thread thread_;
};
