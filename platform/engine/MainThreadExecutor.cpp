#include "platform/engine/MainThreadExecutor.h"

#include <boost/asio/post.hpp>
#include <exception>
#include <utility>

#include "platform/engine/Debug.h"

namespace engine {

MainThreadExecutor::MainThreadExecutor() : guard_(boost::asio::make_work_guard(context_)) {}

MainThreadExecutor::~MainThreadExecutor() {
    guard_.reset();
}

void MainThreadExecutor::Post(std::function<void()> handler) {
    boost::asio::post(context_, std::move(handler));
}

void MainThreadExecutor::PostNextFrame(std::function<void()> handler) {
    std::lock_guard lock(laterMutex_);
    later_.push_back(std::move(handler));
}

void MainThreadExecutor::Poll() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(laterMutex_);
        due.swap(later_);
    }
    for (auto& handler : due)
        boost::asio::post(context_, std::move(handler));
    // io_context::poll stops at the first exception a handler throws; the handlers behind it are still queued,
    // so polling again after logging runs them in this same frame.
    for (;;) {
        try {
            context_.poll();
            return;
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("[MainThreadExecutor]A handler threw an unknown exception");
        }
    }
}

}  // namespace engine
