#pragma once

#include "devtools/translations/translationvisitor.h"

#include <QList>
#include <QString>

// Checks each message: translation missing or unfinished (noted only), an
// empty translation marked finished, and field-name texts ("name;header;
// description") whose name is not a valid field name or whose translation
// has another number of parts.
class TranslationCheckVisitor final : public TranslationVisitor
{
public:
    struct TransMsg
    {
        TransMsg() = default;
        TransMsg(int level, int type, const QString& source, const QString& translation,
            const QString& context);

        // The text of the kind of finding; empty for an unknown type.
        QString msgDescr() const;
        void SetSourceFile(const QString& file, int line, int column);

        // 1 = error, 0 = noted only.
        int level = 0;
        int type = 0;
        QString source;
        QString translation;
        QString context;
        QString file;
        int line = -1;
        int column = -1;
    };

    void Accept(QDomElement message, const QString& context, const QString& fileName) override;

    QList<TransMsg> messages;

private:
    void add(int level, int type, const QString& source, const QString& translation,
        const QString& context, const QString& fileName, const QDomElement& at);
};
