/*
 * Copies each message unfiltered into a table. The constructor's headings and the cells in Accept
 * are matched by position alone, so a column must be added or moved in both lists.
 */
#include "devtools/translations/translationdatavisitor.h"

#include <QStringList>

TranslationDataVisitor::TranslationDataVisitor()
{
    const QStringList headers = { QStringLiteral("File"), QStringLiteral("Context"),
        QStringLiteral("Source"), QStringLiteral("Source comment"), QStringLiteral("Translation"),
        QStringLiteral("Translation comment"), QStringLiteral("Translation status"),
        QStringLiteral("Source File"), QStringLiteral("Source Line") };
    for (int column = 0; column < headers.size(); ++column)
        model.setHorizontalHeaderItem(column, new QStandardItem(headers.at(column)));
}

void TranslationDataVisitor::Accept(
    QDomElement message, const QString& context, const QString& fileName)
{
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    const QDomElement extra = message.firstChildElement(QStringLiteral("extracomment"));
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    const QDomElement translator = message.firstChildElement(QStringLiteral("translatorcomment"));
    const QDomElement location = message.firstChildElement(QStringLiteral("location"));
    // A missing child is a null element with empty text and attributes, so the row still gets its
    // nine cells; of several locations the first is used.
    const QStringList cells = { fileName, context, source.text(), extra.text(), translation.text(),
        translator.text(), translation.attribute(QStringLiteral("type")),
        location.attribute(QStringLiteral("filename")),
        location.attribute(QStringLiteral("line")) };
    // Read once before the loop: the first setItem adds the row, and asking again would put the
    // next cell one row lower.
    const int row = model.rowCount();
    for (int column = 0; column < cells.size(); ++column)
        model.setItem(row, column, new QStandardItem(cells.at(column)));
}
