#pragma once

#include <QString>

class TextUtils
{
public:
    // A menu or button text without its decoration ("..." and accelerator
    // marks), for undo descriptions and progress captions.
    static QString StrippedTextMenu(QString text);
};
