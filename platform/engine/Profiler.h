#pragma once
// The engine's profiler marks. Nothing is measured here: samplers keep their name, and every begin and end does
// nothing.
#include <memory>
#include <string>

namespace engine {

class Object;

class CustomSampler {
public:
    static std::shared_ptr<CustomSampler> Create(const std::string& name) {
        return std::shared_ptr<CustomSampler>(new CustomSampler(name));
    }
    const std::string& name() const { return name_; }
    void Begin() {}
    void Begin(const Object*) {}
    void End() {}

private:
    explicit CustomSampler(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

class Profiler {
public:
    static void BeginSample(const std::string&, const Object* = nullptr) {}
    static void EndSample() {}
};

}  // namespace engine
