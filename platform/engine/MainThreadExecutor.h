#pragma once
// The main thread's task queue: an Asio io_context that the engine polls once per frame, so that completions of
// sockets, timers and work posted from other threads run on the main thread at a fixed point of the frame.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadExecutor {
public:
    MainThreadExecutor();
    ~MainThreadExecutor();
    MainThreadExecutor(const MainThreadExecutor&) = delete;
    MainThreadExecutor& operator=(const MainThreadExecutor&) = delete;

    // Thread-safe. Runs at the next Poll; one posted from inside Poll runs in that same Poll.
    void Post(std::function<void()> handler);
    // Thread-safe. "Post to a later turn": runs at the next Poll that begins after this call, never inside the
    // Poll in progress, so a handler that reposts itself this way runs once per frame.
    void PostNextFrame(std::function<void()> handler);

    // Main thread, once per frame: runs every ready handler. A handler's exception is logged and the rest still run.
    void Poll();

    // For sockets, timers and resolvers whose completions must run on the main thread.
    boost::asio::io_context& Context() { return context_; }

private:
    boost::asio::io_context context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
    std::mutex laterMutex_;
    std::vector<std::function<void()>> later_;
};

}  // namespace engine
