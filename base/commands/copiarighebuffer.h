#pragma once

#include <QtGlobal>

// The program's rows clipboard: the rows last copied from a table, empty at
// creation. One for the run.
class CopiaRigheBuffer
{
public:
    CopiaRigheBuffer();
    ~CopiaRigheBuffer();

private:
    Q_DISABLE_COPY(CopiaRigheBuffer)
};
