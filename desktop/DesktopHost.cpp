// The desktop's answers to the game's host calls.
#include "Program.h"

namespace desktop {

void installDesktopHost(const Options& options) { (void)options; }

}  // namespace desktop
