#pragma once
// The resource catalogue from data/resources.json: the sets of names that resource paths are
// made of, and one rule per path shape with the look it resolves to.
//
// {"sets": {"colour": {"Red": "#c8102e", ...}, "kit": ["Home", "Away"], ...},
//  "rules": [{"path": "Logos/{colour}Team", "kind": "picture", "pattern": "crest",
//             "colours": ["{colour}", "#ffffff"], "text": "{colour}"}, ...]}

#include <memory>
#include <vector>

#include "content/DataFile.h"
#include "host/resources/Resources.h"

namespace Content {

// `before`: rules that come ahead of the file's own.
std::shared_ptr<const host::resources::Catalogue> ReadResourceCatalogue(const DataValue& root,
                                                                        std::vector<host::resources::Rule> before = {});
// The file's rules after the art of the authored clubs, when the league is authored.
std::shared_ptr<const host::resources::Catalogue> LoadResourceCatalogue(const std::string& fileName = "resources.json");

}  // namespace Content
