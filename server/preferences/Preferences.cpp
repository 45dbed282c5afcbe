/*
 * Repairs the prop arrays and reads or writes single members of the save record by their JSON
 * names, using the table that the record macro declares, so that one damaged member is logged and
 * skipped.
 */
#include "server/preferences/Preferences.h"

#include "framework/log/LogUtil.h"

namespace {

// Entries already there keep their place: with fill 1, {3, 5} becomes {3, 5, 1, 1}, and six
// entries are cut to the first four.
void RepairLength(std::vector<int32_t>& counts, int32_t fill, const char* name) {
    if (counts.size() == Preferences::PropKinds)
        return;
    LogUtil::LogWarningFormat("[Preferences]{0} holds {1} entries instead of {2}; repaired", name,
                              static_cast<int64_t>(counts.size()), static_cast<int64_t>(Preferences::PropKinds));
    counts.resize(Preferences::PropKinds, fill);
}

}  // namespace

void Preferences::RepairPropArrays() {
    RepairLength(propCount, 1, "propCount");
    RepairLength(curPropTimes, 0, "curPropTimes");
}

bool Preferences::ReadMember(const std::string& name, const Json& value) {
    const auto* entry = serialize_detail::RecordTable<Preferences>::Get().Find(name, 0);
    if (entry == nullptr) {
        LogUtil::LogErrorFormat("[Preferences]No preference named {0}", name);
        return false;
    }
    // Only read errors are turned into false; other exceptions reach the caller.
    try {
        entry->read(value, *this);
    } catch (const JsonReadException& e) {
        LogUtil::LogErrorFormat("[Preferences]The preference {0} cannot be read and keeps its value: {1}", name,
                                e.what());
        return false;
    }
    return true;
}

Json Preferences::WriteMember(const std::string& name) const {
    const auto* entry = serialize_detail::RecordTable<Preferences>::Get().Find(name, 0);
    return entry == nullptr ? Json() : entry->write(*this);
}

void JsonTraits<Preferences>::Read(const Json& value, Preferences& target) {
    if (value.is_null()) {
        target = Preferences();
        return;
    }
    if (!value.is_object())
        serialize_detail::ThrowKind("an object", value);
    const auto& table = serialize_detail::RecordTable<Preferences>::Get();
    // Walks the members of the document, so those it lacks keep what target held before.
    for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
        // Checked first because ReadMember would log an error for an undeclared name.
        if (table.Find(name, 0) != nullptr)
            target.ReadMember(name, member);
    }
}
