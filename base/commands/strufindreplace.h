#pragma once

#include <QString>

// A find or find-and-replace request; default construction gives an empty
// request and copies are member-wise.
struct StruFindReplace
{
    QString findText;
    QString replaceText;
};
