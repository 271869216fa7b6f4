// The program's run: options -> runtime -> application -> frame loop.
#pragma once

#include <string>
#include <vector>

#include "Options.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace desktop {

// Runs the program; returns the exit status (2 for bad flags or input).
int runProgram(int argc, const char* const* argv);

// Sets the C library's heap up for drawing (runProgram does it first; the
// benchmarks do it too, to measure what the program does).
void tuneHeap();

// The game's start hook and screen table (desktop/StartHook.cpp,
// desktop/SceneTable.cpp).
engine::Application* makeApplication();
engine::Scene* makeSceneByName(const std::string& name);
// The names makeSceneByName knows, in table order.
std::vector<std::string> sceneNames();
// Everything the launch hook does before it runs the first scene.
void prepareView();
// Sets the current level of the game state (--level).
void setStartLevel(int level);
// Registers the desktop's answers to the game's host calls (--host).
void installDesktopHost(const Options& options);

}  // namespace desktop
