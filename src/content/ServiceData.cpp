/*
 * Reads the achievement identifiers and the store page address into ServiceSettings, checking each
 * value on the way so that a mistake is reported on its own entry.
 */
#include "content/ServiceData.h"

#include <set>

#include "host/services/Platform.h"

namespace Content {

ServiceSettings ReadServiceSettings(const DataValue& root) {
    root.OnlyKeys({"achievements", "storePage"});
    ServiceSettings settings;
    const DataValue ids = root["achievements"];
    std::set<std::string> seen;
    for (const std::string& name : ids.Keys()) {
        const DataValue id = ids[name];
        const std::string value = id.String();
        const bool printable = !value.empty() && value.find_first_of(" \t\r\n") == std::string::npos;
        if (!printable) id.Fail("an achievement identifier must be non-empty and without spaces");
        // insert reports false for a value already in the set, so two names both mapped to "X1"
        // fail at the second one; otherwise one service achievement would stand for two of the
        // game's.
        if (!seen.insert(value).second) id.Fail("identifier \"" + value + "\" is given to two achievements");
        settings.achievementIds.emplace(name, value);
    }
    const DataValue page = root["storePage"];
    settings.storePage = page.String();
    if (!host::services::UrlOpener::IsWebAddress(settings.storePage)) page.Fail("must be an http or https address");
    return settings;
}

ServiceSettings LoadServiceSettings(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    return ReadServiceSettings(file.Root());
}

}  // namespace Content
