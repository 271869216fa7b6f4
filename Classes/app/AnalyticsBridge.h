// Calls into the host's analytics class "Umeng". Nothing in the game calls
// them; a missing host method skips the rest of the call.
#pragma once

namespace engine {
class Ref;
}

class AnalyticsBridge {
public:
    // Gets the analytics object and calls its init().
    static void initUmeng(engine::Ref* sender);
    // Gets the analytics object and hands it the text (UTF-8).
    static void updateUmeng(engine::Ref* sender, const char* text);
};
