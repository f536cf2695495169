#pragma once
// The collision layers' names from data/layers.json ({"layers": {name: number, ...}}), given to
// the host before anything that names a layer is built.

#include <string>

namespace Content {

// Replaces every layer name with those of the file; DataError on a bad file (the names stay as
// they were).
void LoadLayers(const std::string& file = "layers.json");
class DataValue;
void DefineLayers(const DataValue& root);

}  // namespace Content
