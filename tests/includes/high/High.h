#pragma once
// Reaches down, as it may.
#include "low/Low.h"
