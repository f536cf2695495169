/*
 * Passes the machine's name straight through to the node and keeps no copy here.
 */
#include "statemachine/MachineBehaviour.h"

#include "host/Node.h"

std::string MachineBehaviour::name() const { return GetNode().Name(); }

void MachineBehaviour::set_name(const std::string& value) { GetNode().SetName(value); }
