/*
 * Unpacks a zip archive in two passes over its entries, the first checking and planning, the
 * second writing, and packs a folder by handing an open archive to a ZipRecursiver. Both
 * operations first set a process-wide flag that picks how entry names are read and written. UnZip
 * reports a failure with one log line and false, while owning handles close the entry and the
 * archive on every return. ZipAll holds its archive by hand, because libzip writes the file only
 * in zip_close.
 */
#include "services/codec/GZipHelper.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "framework/log/LogUtil.h"
#include "services/codec/ZipRecursiver.h"

namespace fs = std::filesystem;

namespace {

// Atomic because calls on several threads may set and read it at once. Nothing here sets it back
// to false.
std::atomic<bool> utf8Names{false};

// Raw names are the bytes as stored, read as UTF-8; without SetCode libzip guesses the legacy code page.
zip_flags_t ReadNameFlags() {
    return utf8Names.load() ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_GUESS;
}

zip_flags_t WriteNameFlags() {
    return utf8Names.load() ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
}

// zip_discard frees the handle without writing anything, which suits an archive opened read-only
// and, unlike zip_close, cannot fail.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// A failed zip_open leaves no archive to ask, only a code, so a temporary zip_error_t turns it
// into text. The text is copied before zip_error_fini frees it.
std::string OpenError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void Fail(const std::string& fileToUnZip, const std::string& why) {
    LogUtil::LogError("[GZipHelper]UnZip " + fileToUnZip + " Failed: " + why);
}

// Why an entry name may not be written below the folder; empty when it may.
std::string Refusal(const std::string& name) {
    // The name must not be empty, since front() needs a character, and its backslashes must
    // already be slashes, since only '/' separates segments below.
    if (name.front() == '/' ||
        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))))
        return "the entry name is absolute";
    size_t start = 0;
    // In "a/../b" the segment at 2 ends at 4 and equals "..", so the name is refused; "a..b"
    // passes because a whole segment has to match. Without a further slash, end is the name's
    // size, start becomes one more than that and the loop ends.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return "the entry name holds a \"..\" segment";
        start = end + 1;
    }
    return {};
}

// The root must itself be canonical. weakly_canonical follows links in the part of the target that
// exists, so with root /out a plain entry gives "a/b" and is inside, while one passing through a
// link to /tmp gives "../tmp" and is not.
bool IsInside(const fs::path& root, const fs::path& target) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec)
        return false;
    const fs::path below = resolved.lexically_relative(root);
    return !below.empty() && *below.begin() != "..";
}

bool IsSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return false;
    // Unix archivers store the file mode in the upper 16 bits of the attributes, so they are
    // shifted down before the file type is compared.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Carries an entry's checked target from the first pass to the second, so the writing pass works
// on no path that was not examined.
struct Planned {
    zip_uint64_t index;
    fs::path path;
    bool isFolder;
};

}  // namespace

void GZipHelper::SetCode() {
    utf8Names = true;
}

bool GZipHelper::UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, std::stop_token stop) {
    return UnZip(fileToUnZip, zipedFolder, std::string(), std::move(stop));
}

bool GZipHelper::UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password,
                       std::stop_token stop) {
    SetCode();
    std::error_code ec;
    if (!fs::is_regular_file(fileToUnZip, ec)) {
        Fail(fileToUnZip, "the archive does not exist");
        return false;
    }
    // The error of this call is not read: canonical overwrites ec and fails itself when the folder
    // is still missing.
    fs::create_directories(zipedFolder, ec);
    const fs::path root = fs::canonical(zipedFolder, ec);
    if (ec) {
        Fail(fileToUnZip, "cannot make the folder " + zipedFolder + ": " + ec.message());
        return false;
    }
    int openError = 0;
    Archive archive(zip_open(fileToUnZip.c_str(), ZIP_RDONLY, &openError));
    if (!archive) {
        Fail(fileToUnZip, OpenError(openError));
        return false;
    }
    // The default password belongs to the archive handle, so the later zip_fopen_index calls need
    // no password of their own.
    if (!password.empty() && zip_set_default_password(archive.get(), password.c_str()) != 0) {
        Fail(fileToUnZip, zip_strerror(archive.get()));
        return false;
    }

    // Every name is checked before anything is written, so a refused archive leaves the folder as it was.
    std::vector<Planned> plan;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive.get(), index, ReadNameFlags());
        if (!raw) {
            Fail(fileToUnZip, zip_strerror(archive.get()));
            return false;
        }
        std::string name = raw;
        // Refusal and name.back() both need at least one character.
        if (name.empty())
            continue;
        std::replace(name.begin(), name.end(), '\\', '/');
        if (const std::string why = Refusal(name); !why.empty()) {
            Fail(fileToUnZip, why + ": " + name);
            return false;
        }
        if (IsSymbolicLink(archive.get(), index)) {
            Fail(fileToUnZip, "the entry is a symbolic link: " + name);
            return false;
        }
        // A trailing slash marks a folder entry. It is cut off, so "a/b/" is planned as root/a/b.
        const bool isFolder = name.back() == '/';
        const fs::path path = root / fs::path(isFolder ? name.substr(0, name.size() - 1) : name);
        if (!IsInside(root, path)) {
            Fail(fileToUnZip, "the entry lands outside the folder: " + name);
            return false;
        }
        plan.push_back({index, path, isFolder});
    }

    // 2048 * 32 = 65536 bytes, allocated once and reused for every entry.
    std::vector<char> buffer(ChunkSize * ChunksPerRead);
    for (const Planned& entry : plan) {
        if (stop.stop_requested()) {
            Fail(fileToUnZip, "stopped");
            return false;
        }
        if (entry.isFolder) {
            fs::create_directories(entry.path, ec);
            if (ec) {
                Fail(fileToUnZip, "cannot make " + entry.path.string() + ": " + ec.message());
                return false;
            }
            continue;
        }
        // An archive need not hold entries for its folders, so each file makes its own parents;
        // folders that already exist are no error.
        fs::create_directories(entry.path.parent_path(), ec);
        if (ec) {
            Fail(fileToUnZip, "cannot make " + entry.path.parent_path().string() + ": " + ec.message());
            return false;
        }
        Entry data(zip_fopen_index(archive.get(), entry.index, 0));
        if (!data) {
            Fail(fileToUnZip, entry.path.string() + ": " + zip_strerror(archive.get()));
            return false;
        }
        // A file already there is overwritten. Files written before a stop or a failure stay on
        // disk.
        std::ofstream out(entry.path, std::ios::binary | std::ios::trunc);
        if (!out) {
            Fail(fileToUnZip, "cannot write " + entry.path.string());
            return false;
        }
        // libzip pays a fixed cost per read, so it is read a block of chunks at a time; the copy into the file
        // and the stop check still go chunk by chunk.
        while (true) {
            const zip_int64_t read = zip_fread(data.get(), buffer.data(), buffer.size());
            if (read < 0) {
                Fail(fileToUnZip, entry.path.string() + ": " + zip_file_strerror(data.get()));
                return false;
            }
            if (read == 0)
                break;
            // A read of 5000 bytes is written as 2048, 2048 and 904.
            for (zip_int64_t at = 0; at < read; at += static_cast<zip_int64_t>(ChunkSize)) {
                if (stop.stop_requested()) {
                    Fail(fileToUnZip, "stopped");
                    return false;
                }
                const zip_int64_t size = std::min(read - at, static_cast<zip_int64_t>(ChunkSize));
                out.write(buffer.data() + at, static_cast<std::streamsize>(size));
            }
        }
        // Closing flushes the stream, so a full disk may show only here. The stream's failed state
        // persists, so this one test also covers the writes above.
        out.close();
        if (!out) {
            Fail(fileToUnZip, "cannot write " + entry.path.string());
            return false;
        }
    }
    return true;
}

bool GZipHelper::ZipAll(const std::string& folderToZip, const std::string& zipedFile) {
    SetCode();
    std::error_code ec;
    if (!fs::is_directory(folderToZip, ec))
        return false;
    int openError = 0;
    // A raw pointer and not an Archive, because a successful zip_close frees the handle and the
    // deleter would then free it again.
    zip_t* archive = zip_open(zipedFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        LogUtil::LogError("[GZipHelper]ZipAll " + zipedFile + " Failed: " + OpenError(openError));
        return false;
    }
    // "a/b/" normalises to a path that ends in a separator and has no file name; its parent path
    // is a/b, which again ends in the folder's own name.
    fs::path start = fs::absolute(folderToZip, ec).lexically_normal();
    if (!start.has_filename())
        start = start.parent_path();
    ZipRecursiver recursiver(archive, start, WriteNameFlags(), CompressionLevel, fs::absolute(zipedFile, ec));
    bool ok = recursiver.ZipFolder(start);
    // Called even after ZipFolder has failed, in which case the result stays false. A failed
    // zip_close leaves the handle open, so it has to be discarded.
    if (zip_close(archive) != 0) {
        LogUtil::LogError(std::string("[GZipHelper]ZipAll ") + zipedFile + " Failed: " + zip_strerror(archive));
        zip_discard(archive);
        ok = false;
    }
    return ok;
}
