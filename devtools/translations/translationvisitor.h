#pragma once

#include <QDomElement>
#include <QString>

// Receives every message of every translation file of the source tree, in
// the order of the walk (TestTranslations::visitTranslations). Visitors are
// held as their own type on the caller's stack, hence no virtual destructor.
class TranslationVisitor
{
public:
    virtual void Accept(QDomElement message, const QString& context, const QString& fileName) = 0;

protected:
    ~TranslationVisitor() = default;
};
