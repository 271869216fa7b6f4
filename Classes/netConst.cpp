/*
 * Defines netConst's constructor and destructor as defaults, with no further logic.
 */
#include "Classes/netConst.h"

netConst::netConst() = default;
netConst::~netConst() = default;
