/*
 * Keeps one process-wide text in memory, read and written under a single mutex.
 */
#include "platform/engine/Clipboard.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& ClipboardLock() {
    static std::mutex lock;
    return lock;
}

std::string& ClipboardText() {
    static std::string text;
    return text;
}

}  // namespace

std::string Clipboard::GetText() {
    std::lock_guard<std::mutex> guard(ClipboardLock());
    // The returned copy is made before the guard releases the lock.
    return ClipboardText();
}

void Clipboard::SetText(const std::string& text) {
    std::lock_guard<std::mutex> guard(ClipboardLock());
    ClipboardText() = text;
}

}  // namespace engine
