#include "VT_CommonTypes.h"
