// (being written) Director
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class Scene;
class Director {
public:
    Director();
    ~Director();
};
}  // namespace engine
