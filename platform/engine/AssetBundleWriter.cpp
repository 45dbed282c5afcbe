/*
 * Builds a zip archive from entries in memory and writes it behind an optional prefix of bytes.
 * The archive is first made as a separate file next to the target, read back whole, and then
 * written after the prefix in one go. WriteManifest sends a dependency table through the same path
 * as a single JSON entry.
 */
#include "platform/engine/AssetBundleWriter.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string ZipError(zip_t* zip) {
    return zip ? zip_strerror(zip) : "cannot create the archive";
}

}  // namespace

bool AssetBundleWriter::Write(const std::string& file, const std::vector<AssetBundleEntry>& entries,
                              const std::string& prefix, std::string& error) {
    std::error_code ec;
    const std::filesystem::path target(file);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    const std::string archivePath = file + ".zip-part";
    std::filesystem::remove(archivePath, ec);
    int code = 0;
    zip_t* zip = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        error = "cannot create " + archivePath;
        return false;
    }
    for (const AssetBundleEntry& entry : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close, so
        // the entries must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, entry.contents.data(), entry.contents.size(), 0);
        // With the overwrite flag a repeated name replaces the earlier entry. The zip owns the
        // source only once the add succeeds, hence the free on failure.
        if (!source || zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source)
                zip_source_free(source);
            error = entry.name + ": " + ZipError(zip);
            zip_discard(zip);
            return false;
        }
    }
    if (entries.empty()) {
        // libzip writes nothing for an archive without entries; an empty archive is its end record alone.
        zip_discard(zip);
        std::ofstream(archivePath, std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
    } else if (zip_close(zip) != 0) {
        error = ZipError(zip);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(zip);
        return false;
    }
    std::ifstream in(archivePath, std::ios::binary);
    const std::string archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(archivePath, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Positions inside the archive count from its own start, so with a 16-byte prefix the bundle
    // is opened at offset 16.
    out << prefix << archive;
    out.close();
    // Tested after close, so that a failure while flushing the last bytes is caught too.
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

std::string AssetBundleWriter::ManifestJson(const AssetBundleManifest::DependencyTable& table) {
    // Made an object explicitly: an empty table then gives {} and not null, which Parse would
    // refuse.
    nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
    for (const auto& [name, deps] : table)
        bundles[name] = deps;
    nlohmann::ordered_json doc;
    doc["AssetBundles"] = std::move(bundles);
    return doc.dump(2);
}

bool AssetBundleWriter::WriteManifest(const std::string& file, const AssetBundleManifest::DependencyTable& table,
                                      std::string& error) {
    return Write(file, {{"AssetBundleManifest.json", ManifestJson(table)}}, "", error);
}

}  // namespace engine
