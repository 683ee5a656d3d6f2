#include "VT_PolySimplify.h"
