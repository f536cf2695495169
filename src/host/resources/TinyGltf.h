#pragma once
// tinygltf (Debian's libtinygltf-dev) as every part of the project includes it: with images read
// by stb_image, never written, and never from outside the file. Its implementation is compiled
// once, in Model.cpp.

#ifndef TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#endif
#ifndef TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#endif
#include <tiny_gltf.h>
