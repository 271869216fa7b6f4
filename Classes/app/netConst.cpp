#include "Classes/app/netConst.h"

netConst::netConst() = default;
netConst::~netConst() = default;
