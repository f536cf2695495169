#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/art/StbImageWrite.h"
