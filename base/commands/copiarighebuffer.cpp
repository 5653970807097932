#include "base/commands/copiarighebuffer.h"

CopiaRigheBuffer::CopiaRigheBuffer() = default;

CopiaRigheBuffer::~CopiaRigheBuffer() = default;
