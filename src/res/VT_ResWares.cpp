#include "VT_ResWares.h"
