/*
 * Turns the names callers ask for into full paths and reads whole files from them. Existence tests
 * and reads both go through fullPathForFilename, so they agree on which file a name means. Folders
 * are stored with their closing slash, which makes joining plain concatenation.
 */
#include "engine/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// An empty path stays empty: as "/" it would name the filesystem root, not the current folder.
std::string withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a file counts, while a folder of that name does
    // not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a whole regular file; false when it cannot be opened.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    out.clear();
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char chunk[64 * 1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread gives 0 at the end and on an error alike; only ferror tells them apart, and a partial
    // read is then dropped.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

}  // namespace

FileUtils::FileUtils(const std::string& resourceRoot, const std::string& writablePath)
    : writable_(withSlash(writablePath)) {
    setResourceRoot(resourceRoot);
}

FileUtils::~FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& root) {
    // Kept absolute, so that a full path handed back to any reader names the
    // same file whatever the working folder (a relative --resources included).
    std::error_code ec;
    std::filesystem::path abs = root.empty() ? std::filesystem::path() : std::filesystem::absolute(root, ec);
    // From /home, "a/../data" becomes "/home/data/". If the absolute path cannot be formed, the
    // root is kept as given.
    root_ = withSlash(ec || root.empty() ? root : abs.lexically_normal().string());
    ++generation_;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string p = withSlash(path);
    if (p.empty()) return;  // the root is always searched first
    // Compared with the slash on, so "csb" and "csb/" count as one.
    if (std::find(extra_.begin(), extra_.end(), p) == extra_.end()) {
        extra_.push_back(p);
        ++generation_;
    }
}

std::string FileUtils::resolve(const std::string& searchPath) const {
    // Joined at each lookup rather than stored, which is how relative search paths follow a moved
    // root.
    return isAbsolute(searchPath) ? searchPath : root_ + searchPath;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> out;
    out.push_back(root_);
    for (const auto& p : extra_) out.push_back(resolve(p));
    return out;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    if (isRegularFile(root_ + name)) return root_ + name;
    for (const auto& p : extra_) {
        std::string candidate = resolve(p) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    // The result can be ignored, since a failed read leaves out empty; an empty file therefore
    // looks like a missing one.
    readWhole(fullPathForFilename(name), out);
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> out;
    readWhole(fullPathForFilename(name), out);
    return out;
}

}  // namespace engine
