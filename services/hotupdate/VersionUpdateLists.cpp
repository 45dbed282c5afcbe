// The text formats of the hot update: "version.txt", the "abfiles.txt" lists, sizes and the download progress.
#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "services/hotupdate/VersionUpdateMgr.h"

namespace {

// Callers depend on the early return for blank text: substr with npos as its start would throw
// std::out_of_range.
std::string Trimmed(std::string_view text) {
    static constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// Keeps empty parts, so n separators give n + 1 parts: "a==b" split at "=" gives "a", "" and "b".
// Even an empty text gives one empty part, so callers may read the first part without a check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// A name that stays inside the folder it is joined to: relative, without a ".." part, a backslash read as "/".
bool StaysInside(std::string name) {
    // Without this step "a\..\b" would count as one part and its ".." would go unnoticed.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/')
        return false;
    // Whole parts are compared, so a name such as "a..b" passes while "a/../b" is refused.
    for (const std::string& part : Split(name, '/')) {
        if (part == "..")
            return false;
    }
    return true;
}

}  // namespace

// Trimming comes first so that a line end does not stick to the last part: "v=1.0.7\n" gives "1",
// "0" and "7". A text such as "v=" gives one empty part, not an empty result.
std::vector<std::string> VersionUpdateMgr::GetVersionData(const std::string& text) {
    const std::vector<std::string> pieces = Split(Trimmed(text), '=');
    if (pieces.size() < 2)
        return {};
    return Split(pieces[1], '.');
}

std::vector<FileUpdateData> VersionUpdateMgr::GetUpdateFileDatas(const std::string& servUrl,
                                                                 const std::string& localPath,
                                                                 const std::vector<std::string>& servFiles,
                                                                 const std::vector<std::string>& localFiles,
                                                                 std::string* error) {
    // A name listed twice locally keeps its last MD5 text.
    std::unordered_map<std::string, std::string> local;
    for (const std::string& line : localFiles) {
        const std::vector<std::string> fields = Split(line, '=');
        if (fields.size() >= 2)
            local[fields[0]] = fields[1];
    }
    std::vector<FileUpdateData> wanted;
    for (const std::string& line : servFiles) {
        if (Trimmed(line).empty())
            continue;
        const std::vector<std::string> fields = Split(line, '=');
        if (fields.size() < 3) {
            if (error)
                *error = "the file list line \"" + line + "\" has fewer than three fields";
            return {};
        }
        const std::string& name = fields[0];
        const std::string& md5 = fields[1];
        const std::string size = Trimmed(fields[2]);
        int32_t length = 0;
        // from_chars does not throw: overflow comes back in ec, and the end pointer shows leftover
        // characters, so "12x" is refused although 12 was read.
        const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), length);
        if (size.empty() || ec != std::errc() || end != size.data() + size.size() || length < 0) {
            if (error)
                *error = "the size of \"" + name + "\" in the file list is not a byte count: " + fields[2];
            return {};
        }
        // The name is later appended to the local folder and written to, so a bad one is dropped
        // here; the rest of the list still counts.
        if (!StaysInside(name))
            continue;
        const auto it = local.find(name);
        if (it != local.end() && it->second == md5)
            continue;
        FileUpdateData data;
        data.abName = name;
        data.md5 = md5;
        data.length = length;
        data.downServUrl = servUrl;
        data.saveLoaclPath = localPath;
        wanted.push_back(std::move(data));
    }
    // An empty error is how GetUpdateFile tells "nothing to download" from an unusable list, as
    // both return no files.
    if (error)
        error->clear();
    return wanted;
}

// The divisions round down: 1536 gives "1K" and 1048575 gives "1023K".
std::string VersionUpdateMgr::GetFileSizeInfo(int64_t size) {
    if (size < 1024)
        return std::to_string(size) + "B";
    if (size < 1024 * 1024)
        return std::to_string(size / 1024) + "K";
    return std::to_string(size / (1024 * 1024)) + "M";
}

// n must not be zero. With four files the first gives 10 + 19 = 29 and the last 10 + 79 = 89.
int32_t VersionUpdateMgr::DownloadProgress(int32_t i, int32_t n) {
    return 10 + static_cast<int32_t>(static_cast<float>(i + 1) / static_cast<float>(n) * 79.0f);
}
