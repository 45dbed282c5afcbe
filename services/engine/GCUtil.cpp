/*
 * Switches the garbage collector's mode and logs it. The change listener is registered while this
 * file's statics are initialised, so a mode set through EnableGC or DisableGC is reported by that
 * listener and not by the methods themselves.
 */
#include "services/engine/GCUtil.h"

#include <string>

#include "framework/log/LogUtil.h"
#include "platform/engine/GC.h"

namespace {

// The variable exists to make the registration run during static initialisation; its value is not
// read.
[[maybe_unused]] const int32_t modeChangedListener =
    engine::GarbageCollector::AddGCModeChanged([](engine::GarbageCollector::Mode mode) {
        LogUtil::Log(std::string("[GCUtil]GCModeChanged: ") + engine::GarbageCollector::ModeName(mode));
    });

}  // namespace

void GCUtil::LogMode() {
    LogUtil::Log(std::string("[GCUtil]GCMode: ") +
                 engine::GarbageCollector::ModeName(engine::GarbageCollector::GCMode()));
}

void GCUtil::EnableGC() {
    engine::GarbageCollector::SetGCMode(engine::GarbageCollector::Mode::Enabled);
    engine::GC::Collect();
}

void GCUtil::DisableGC() {
    engine::GarbageCollector::SetGCMode(engine::GarbageCollector::Mode::Disabled);
}
