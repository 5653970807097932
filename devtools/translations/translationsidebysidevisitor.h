#pragma once

#include "devtools/translations/translationvisitor.h"

#include <QHash>
#include <QStandardItemModel>

// One row per context and source text, one column per translation file
// from column 2 on, in the order the walk meets the files. Obsolete
// messages are left out; a later message of the same row and file
// overwrites the earlier one.
class TranslationSideBySideVisitor final : public TranslationVisitor
{
public:
    TranslationSideBySideVisitor();

    void Accept(QDomElement message, const QString& context, const QString& fileName) override;

    QStandardItemModel model;
    QHash<QString, QHash<QString, int>> rowsByContext;
    QHash<QString, int> columnsByFile;
};
