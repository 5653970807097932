#pragma once

#include "base/services/infomessage.h"

#include <QString>

#include <memory>
#include <vector>

// The information about one cell that an engine collects for the main
// window: errors, warnings and informative rows, rendered as a small HTML
// table, with the two short texts of the status bar and the information label.
class InfoMessages
{
public:
    InfoMessages();
    virtual ~InfoMessages();

    void AddInfo(const QString& descr, const QString& amount);
    void AddInfo(const TextDef& text, const QString& amount);
    void AddWarning(const QString& descr, const QString& amount);
    void AddWarning(const TextDef& text, const QString& amount);
    void AddError(const QString& descr, const QString& amount);
    void AddError(const TextDef& text, const QString& amount);
    void AddValueInfo(const QString& value, const QString& descr, const QString& amount1,
        const QString& amount2, const QString& currency, const QString& amount3,
        const QString& amount4);
    void AddValueWarning(const QString& value, const QString& descr);
    void AddValueWarning(const QString& value, const TextDef& text);
    void AddValueError(const QString& value, const QString& descr);
    void AddValueError(const QString& value, const TextDef& text);

    // The help topic of the first error that has one, else of the first
    // warning that has one; the argument is not used.
    QString GetIdFirstMessage(int unused) const;

    // The rows in the order they were added.
    int count() const { return int(m_rows.size()); }
    const InfoMessage& at(int index) const { return *m_rows.at(size_t(index)); }

    // Errors, then warnings, then information, as one HTML document. Every
    // text is escaped, so a text is never read as markup.
    QString ToHtml() const;
    QString ToHtml(InfoMessage* row) const;
    // "color:red" for a negative amount when the settings ask for it.
    QString GetAmountStyle(const QString& amount) const;

    QString statusBarText;
    QString labelText;

private:
    Q_DISABLE_COPY(InfoMessages)

    void add(std::unique_ptr<InfoMessage> row);

    std::vector<std::unique_ptr<InfoMessage>> m_rows;
};
