#pragma once

#include "devtools/translations/translationvisitor.h"

#include <QMap>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>

// Joins the finished translations with the catalogue source lines their
// locations point at: the key named by CASE_HELPID (and, when asked,
// CASE_TEXTID) on that line gives the message id, context "::" key in
// lower case. One row (id, language, text) per collected translation.
// Problems go to the warning log and never stop the walk.
class TranslationErrorMessagesVisitor final : public TranslationVisitor
{
public:
    // Catalogue sources bigger than this are not read.
    static constexpr qint64 MaxSourceFileSize = 16 * 1024 * 1024;

    TranslationErrorMessagesVisitor();

    void Accept(QDomElement message, const QString& context, const QString& fileName) override;

    // The key on a line (from 1) of a catalogue source named as in the
    // translation files; empty when none.
    QString FindMsgId(const QString& sourceFile, int line, const QString& tsFileName);
    static QString GetLanguage(const QString& tsFileName);

    QSet<QString> GetMsgIds() const;
    QString ExportToTsv() const;
    // The rows whose language starts with `language`, case ignored; all
    // rows for an empty one.
    QString ExportToHtml(const QString& language) const;

    QStandardItemModel model;
    QString englishLanguage;
    QStringList languages;
    bool includeTextIds = false;
    QMap<QString, QStringList> sourceLines;

private:
    QString resolveSourceFile(const QString& sourceFile) const;
};
