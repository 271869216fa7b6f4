// File access for the engine and the game.
//
// Names the game asks for ("pop/bubble_0.png", "gate/gate_99.json") are looked
// up in the search paths, in order: the resource root first, then every path
// added with addSearchPath. A relative search path is taken inside the
// resource root (adding "csb" gives <root>/csb/), an absolute one as it
// stands. An absolute file name that exists is used as it stands.
//
// Missing files are not errors here: lookups answer an empty path, reads an
// empty result; the caller decides what to log and what to show instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

class FileUtils {
public:
    // resourceRoot: the asset tree; writablePath: the data folder (settings).
    explicit FileUtils(const std::string& resourceRoot, const std::string& writablePath);
    ~FileUtils();

    // The resource root, with a trailing slash (empty root: the current folder, "").
    const std::string& getResourceRoot() const { return root_; }
    // Moves the resource root; relative search paths follow it.
    void setResourceRoot(const std::string& root);

    // Appends a search path (a path already present is not added twice).
    void addSearchPath(const std::string& path);
    // The folders searched, in order, each with a trailing slash; the first is the root.
    std::vector<std::string> getSearchPaths() const;
    // Changes with every change of the folders searched (for callers that
    // remember where a name was found).
    unsigned searchGeneration() const { return generation_; }

    // The first existing regular file `name` among the search paths; empty when none
    // (and for an empty name).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // The whole file as text (bytes as they are); empty when missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    // The whole file as bytes; empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // The data folder, with a trailing slash (empty when none was given).
    std::string getWritablePath() const { return writable_; }

private:
    std::string resolve(const std::string& searchPath) const;

    std::string root_;
    std::vector<std::string> extra_;  // added search paths, as given
    unsigned generation_ = 0;
    std::string writable_;
};

}  // namespace engine
