#pragma once
// Formation templates from data/formations/*.json. Each file lays out the eleven slots of one
// formation kind; it is checked when loaded, so that a broken template stops start-up with the
// formation, the node and the rule instead of failing in a match.

#include <string>
#include <vector>

#include "common/Enums.h"
#include "content/DataFile.h"
#include "host/Math.h"

namespace host {
class Scene;
class Template;
}  // namespace host

namespace Content {

enum class FormationLine { fixed, defenders, midfielders, attackers };

struct FormationSlot {
    std::string name;  // the node name as written; lowered, it names the slot's role
    Others::Enums::Role role = Others::Enums::Role::gk;
    host::Vec3 kickOff;
    FormationLine line = FormationLine::fixed;
    host::Vec3 inGame;  // offset from its line node, or a place of its own for fixed slots
    host::Vec3 attackCorner;
    host::Vec3 defendCorner;
};

// A formation in the team's own frame: its goal line at z = +halfLength, attacking towards -z.
struct FormationLayout {
    Others::Enums::Formation kind = Others::Enums::Formation::FourFourTwo;
    std::string alternateName;
    std::string formationSprite;
    float defendersLine = 0.0f;  // where the three line nodes start, along z
    float midfieldersLine = 0.0f;
    float attackersLine = 0.0f;
    std::vector<FormationSlot> slots;
};

struct PitchSize {
    float halfLength = 52.5f;
    float halfWidth = 34.0f;
};

// Reads and checks one formation file.
FormationLayout ReadFormation(const DataValue& root, const PitchSize& pitch);
// The formations listed in data/formations/index.json, in that order.
std::vector<FormationLayout> LoadFormations(const PitchSize& pitch);

// Registers a template per layout ("Formation.<kind>") and returns them in order.
std::vector<host::Template*> RegisterFormationTemplates(host::Scene& scene,
                                                        const std::vector<FormationLayout>& layouts);

}  // namespace Content
