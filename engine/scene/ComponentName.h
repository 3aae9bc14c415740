#pragma once

#include "engine/scene/Component.h"

// Declares the registered type name inside a component class. The schema that goes with it is
// registered in the class's source file (ORVIK_REGISTER_COMPONENT, engine/serialize).
#define ORVIK_COMPONENT(Name) \
  public:                     \
    const char* typeName() const override { return Name; }
