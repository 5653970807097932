#pragma once

#include "devtools/testregistry.h"

// Registers a QtTest class that needs a real window server (keyboard focus,
// drag and drop): the build runs it on a private Xvfb display through
// scripts/xvfb-run-test. Must stand at the start of a line in a .cpp file.
#define KIVARA_REGISTER_XVFB_TEST(Class) KIVARA_REGISTER_TEST(Class)
