#pragma once
// DoubleRange is the double-precision form of the range type (see FloatRange.h).
#include "framework/FloatRange.h"
