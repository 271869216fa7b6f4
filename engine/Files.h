// (being written) Files
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class FileUtils {
public:
    explicit FileUtils(const std::string& resourceRoot, const std::string& writablePath);
    ~FileUtils();
};
}  // namespace engine
