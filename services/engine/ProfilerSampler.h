#pragma once
// Named profiler samplers. While IsUseProfilerSampler is on, Get and Begin hand out a new sampler of that name
// (Begin starts no sample); every other call does nothing.
#include <memory>
#include <string>

#include "platform/engine/Profiler.h"

class ProfilerSampler {
public:
    static inline bool IsUseProfilerSampler = true;

    static std::shared_ptr<engine::CustomSampler> Get(const std::string& name) {
        return IsUseProfilerSampler ? engine::CustomSampler::Create(name) : nullptr;
    }
    static std::shared_ptr<engine::CustomSampler> Begin(const std::string& name, const engine::Object* = nullptr) {
        return Get(name);
    }
    static void End(const std::shared_ptr<engine::CustomSampler>&) {}
    static void BeginSample(const std::string&, const engine::Object* = nullptr) {}
    static void EndSample() {}
};
