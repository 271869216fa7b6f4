// An empty class kept for the network layer that never came; nothing makes one.
#pragma once

class netConst {
public:
    netConst();
    ~netConst();
};
