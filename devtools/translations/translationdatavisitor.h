#pragma once

#include "devtools/translations/translationvisitor.h"

#include <QStandardItemModel>

// One row per message of every file: file, context, texts, comments,
// status and source location. Obsolete and unfinished messages included.
class TranslationDataVisitor final : public TranslationVisitor
{
public:
    TranslationDataVisitor();

    void Accept(QDomElement message, const QString& context, const QString& fileName) override;

    QStandardItemModel model;
};
