#pragma once
// The PNG writer of the stb library (Debian's libstb-dev), its implementation compiled once in
// StbImageWrite.cpp.

#include <stb_image_write.h>
