/*
 * Lines up the translations of a text: a row for each context and source text, a column for each
 * file. Accept finds both through lookup tables that hold model positions, so rows and columns
 * must not be sorted, moved or removed while messages still come in.
 */
#include "devtools/translations/translationsidebysidevisitor.h"

TranslationSideBySideVisitor::TranslationSideBySideVisitor()
{
    model.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Context")));
    model.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Source")));
}

void TranslationSideBySideVisitor::Accept(
    QDomElement message, const QString& context, const QString& fileName)
{
    if (context.isEmpty() || fileName.isEmpty() || message.isNull())
        return;
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    if (source.isNull() || source.text().isEmpty())
        return;
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    if (!translation.isNull()
        && translation.attribute(QStringLiteral("type")) == QLatin1String("obsolete"))
        return;

    const QString sourceText = source.text();
    int column = columnsByFile.value(fileName, -1);
    if (column < 0) {
        // The constructor filled columns 0 and 1, so the first file gets 2; setting its heading
        // widens the model and the next file gets 3.
        column = model.columnCount();
        model.setHorizontalHeaderItem(column, new QStandardItem(fileName));
        columnsByFile.insert(fileName, column);
    }
    QHash<QString, int>& rows = rowsByContext[context];
    int row = rows.value(sourceText, -1);
    if (row < 0) {
        row = model.rowCount();
        rows.insert(sourceText, row);
    }
    // This also adds a new row to the model; a text repeated in one context and file replaces its
    // earlier cell.
    model.setItem(row, 0, new QStandardItem(context));
    model.setItem(row, 1, new QStandardItem(sourceText));
    model.setItem(row, column, new QStandardItem(translation.text()));
}
