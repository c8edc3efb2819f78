#pragma once
// Reaches up: the include test must name this line.
#include "high/High.h"
