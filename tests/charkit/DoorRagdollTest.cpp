#include "CharkitTestSupport.h"
