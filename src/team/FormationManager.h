#pragma once
// The registry of formation templates, looked up by kind.

#include <vector>

#include "common/Enums.h"
#include "host/Component.h"
#include "host/Scene.h"
#include "team/Formation.h"

namespace Managers {

class FormationManager : public host::Component {
public:
    static FormationManager* Instance() { return host::Scene::CurrentSingle<FormationManager>(); }
    ~FormationManager() override {
        if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    }

    void OnCreate() override { GetScene().SetSingle<FormationManager>(this); }

    // The first template of that kind in list order (the template, not an instance), or null.
    Entities::Formation* GetFormation(Others::Enums::Formation formationName) const {
        for (Entities::Formation* f : formations) {
            if (f->name == formationName) return f;
        }
        return nullptr;
    }

    // The templates' Formation components (on their inert prototypes).
    std::vector<Entities::Formation*> formations;

private:
};

}  // namespace Managers
