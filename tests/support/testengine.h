#pragma once

#include "base/document/kivaction.h"

// The engine of a test document that needs none of the program's engines:
// the base engine's behaviour, accepting every file it reads.
class TestEngine : public KivAction
{
public:
    using KivAction::KivAction;
    bool VerifyLettoTuttoDaFile() override { return true; }
};
