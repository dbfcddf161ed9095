// Gives every game test program the shared set-up of WiredLayers.h, whatever its own files include.
#include "support/WiredLayers.h"
