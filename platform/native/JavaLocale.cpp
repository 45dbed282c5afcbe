/*
 * Answers the bridge's calls on a locale object and on the class that hands out the default
 * locale. The class turns its tag into a new locale object on each getDefault call, and that
 * object then serves the language, the country or both joined. Calls that don't match in name,
 * arguments and result kind throw a Java-style error.
 */
#include "platform/native/JavaLocale.h"

#include <utility>

namespace native {

namespace {

JavaException NoMethod(const std::string& className, const std::string& method, const JavaArgs& args, JavaKind result) {
    return JavaException("java.lang.NoSuchMethodError: no method " + std::string(KindName(result)) + " " + method +
                         Signature(args) + " in class " + className);
}

}  // namespace

JavaLocale::JavaLocale(std::string language, std::string country)
    : language_(std::move(language)), country_(std::move(country)) {}

JavaValue JavaLocale::Invoke(const std::string& method, const JavaArgs& args, JavaKind result) {
    if (args.empty() && result == JavaKind::String) {
        if (method == "getLanguage")
            return language_;
        if (method == "getCountry")
            return country_;
        // Language "pt" and country "BR" give "pt_BR"; without a country there is no underscore.
        if (method == "toString")
            return country_.empty() ? language_ : language_ + "_" + country_;
    }
    throw NoMethod(ClassName(), method, args, result);
}

JavaValue JavaLocale::GetField(const std::string& field) const {
    throw JavaException("java.lang.NoSuchFieldError: no field " + field + " in class " + ClassName());
}

JavaValue JavaLocaleClass::Invoke(const std::string& method, const JavaArgs& args, JavaKind result) {
    if (method != "getDefault" || !args.empty() || result != JavaKind::Object)
        throw NoMethod(ClassName(), method, args, result);
    // An empty tag yields a default-constructed value instead of a locale.
    if (tag_.empty())
        return JavaValue();
    const size_t cut = tag_.find('_');
    if (cut == std::string::npos)
        return JavaRef(std::make_shared<JavaLocale>(tag_, std::string()));
    // The tag is cut at its first underscore: "pt_BR" has it at 2, giving "pt" and "BR".
    return JavaRef(std::make_shared<JavaLocale>(tag_.substr(0, cut), tag_.substr(cut + 1)));
}

JavaValue JavaLocaleClass::GetField(const std::string& field) const {
    throw JavaException("java.lang.NoSuchFieldError: no static field " + field + " in class " + ClassName());
}

}  // namespace native
