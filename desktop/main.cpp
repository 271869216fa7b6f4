// The program `bubble`: the game in a window, or headless for tests.
#include "Program.h"

int main(int argc, char** argv) { return desktop::runProgram(argc, argv); }
