#pragma once
// java.util.Locale as the simulated device offers it. The class's static getDefault() answers the device's
// language (DeviceOptions.language) as a locale object, or null when the device has no language set. The
// language is the text before the first "_" and the country everything after it: "pt_BR" gives pt and BR,
// "zh_CN_#Hans" gives zh and CN_#Hans, "de" gives de and an empty country.
#include <memory>
#include <string>

#include "platform/native/JavaPeer.h"

namespace native {

class JavaLocale : public JavaPeer {
public:
    static constexpr const char* ClassName_ = "java.util.Locale";

    JavaLocale(std::string language, std::string country);

    std::string ClassName() const override { return ClassName_; }
    // getLanguage(), getCountry() and toString() ("<language>_<country>", or the language alone).
    JavaValue Invoke(const std::string& method, const JavaArgs& args, JavaKind result) override;
    JavaValue GetField(const std::string& field) const override;

private:
    std::string language_;
    std::string country_;
};

// The class object: getDefault() makes a locale of `tag` (the device's language) or answers null when empty.
class JavaLocaleClass : public JavaPeer {
public:
    explicit JavaLocaleClass(std::string tag) : tag_(std::move(tag)) {}

    std::string ClassName() const override { return JavaLocale::ClassName_; }
    JavaValue Invoke(const std::string& method, const JavaArgs& args, JavaKind result) override;
    JavaValue GetField(const std::string& field) const override;

private:
    std::string tag_;
};

}  // namespace native
