#include "base/services/strufindreplace.h"

#include "system/cstringtesto.h"

StruFindReplace::StruFindReplace(int tableId, bool replaceMode)
    : replaceMode(replaceMode)
    , tableId(tableId)
{
}

bool StruFindReplace::FindTesto(const QString& text)
{
    lastText = text;
    return CStringTesto::FindText(text, findText, caseMode == 1, wholeWord);
}

QString StruFindReplace::ReplaceTesto(const QString& text) const
{
    return CStringTesto::replaceAllOccurence(text, findText, replaceText, caseMode == 1, wholeWord);
}
