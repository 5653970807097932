#include "base/copiarighebuffer.h"

CopiaRigheBuffer::CopiaRigheBuffer() = default;

CopiaRigheBuffer::~CopiaRigheBuffer() = default;
