#pragma once
// The resource catalogue from data/resources.json: the sets of names that resource paths are
// made of, and one rule per path shape with the look it resolves to.
//
// {"sets": {"colour": {"Red": "#c8102e", ...}, "kit": ["Home", "Away"], ...},
//  "rules": [{"path": "Logos/{colour}Team", "kind": "picture", "pattern": "crest",
//             "colours": ["{colour}", "#ffffff"], "text": "{colour}"}, ...]}

#include <memory>

#include "content/DataFile.h"
#include "host/resources/Resources.h"

namespace Content {

std::shared_ptr<const host::resources::Catalogue> ReadResourceCatalogue(const DataValue& root);
std::shared_ptr<const host::resources::Catalogue> LoadResourceCatalogue(const std::string& fileName = "resources.json");

}  // namespace Content
