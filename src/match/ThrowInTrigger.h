#pragma once
// A zone beyond a touch line: a throw-in. Its node faces the way the thrower should.

#include "host/Component.h"

namespace Others {

class ThrowInTrigger : public host::Component {
public:
    void OnCreate() override;
    void OnZoneEnter(host::Collider& other) override;
};

}  // namespace Others
