/*
 * Collects the rows about a cell and turns them into an HTML table. The adding methods build a row
 * with its level and hand it to add(), which keeps the order of arrival; sorting by level happens
 * only on reading, in GetIdFirstMessage and ToHtml. Rows are stored with raw texts and internal
 * number texts, and escaping and number conversion wait until a row is rendered. The layout of a
 * row follows from which of its fields are empty.
 */
#include "base/services/infomessages.h"

#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"

namespace {

QString html(const QString& text)
{
    return CStringConversione::StringToHTMLText(text);
}

QString rowStyle(InfoMessage::Level level)
{
    switch (level) {
    case InfoMessage::Warning:
        // The style goes inline on cells and spans, so it must stay free of double quotes, which
        // would end the attribute.
        return QStringLiteral("color:blue; text-decoration:none");
    case InfoMessage::Error:
        return QStringLiteral("color:red; text-decoration:none");
    default:
        return QStringLiteral("color:black; text-decoration:none");
    }
}

} // namespace

InfoMessages::InfoMessages() = default;

InfoMessages::~InfoMessages() = default;

void InfoMessages::add(std::unique_ptr<InfoMessage> row)
{
    // The list owns its rows from here on; a reference got from at() lives as long as this object.
    m_rows.push_back(std::move(row));
}

void InfoMessages::AddInfo(const QString& descr, const QString& amount)
{
    add(std::make_unique<InfoMessage>(InfoMessage::Info, descr, amount));
}

void InfoMessages::AddInfo(const TextDef& text, const QString& amount)
{
    add(std::make_unique<InfoMessage>(InfoMessage::Info, text, amount));
}

void InfoMessages::AddWarning(const QString& descr, const QString& amount)
{
    add(std::make_unique<InfoMessage>(InfoMessage::Warning, descr, amount));
}

void InfoMessages::AddWarning(const TextDef& text, const QString& amount)
{
    add(std::make_unique<InfoMessage>(InfoMessage::Warning, text, amount));
}

void InfoMessages::AddError(const QString& descr, const QString& amount)
{
    add(std::make_unique<InfoMessage>(InfoMessage::Error, descr, amount));
}

void InfoMessages::AddError(const TextDef& text, const QString& amount)
{
    add(std::make_unique<InfoMessage>(InfoMessage::Error, text, amount));
}

void InfoMessages::AddValueInfo(const QString& value, const QString& descr, const QString& amount1,
    const QString& amount2, const QString& currency, const QString& amount3, const QString& amount4)
{
    add(std::make_unique<InfoMessage>(
        InfoMessage::Info, value, descr, amount1, amount2, currency, amount3, amount4));
}

void InfoMessages::AddValueWarning(const QString& value, const QString& descr)
{
    // With all the amounts empty, ToHtml gives the description the full width beside the value.
    add(std::make_unique<InfoMessage>(
        InfoMessage::Warning, value, descr, QString(), QString(), QString(), QString(), QString()));
}

void InfoMessages::AddValueWarning(const QString& value, const TextDef& text)
{
    add(std::make_unique<InfoMessage>(
        InfoMessage::Warning, value, text, QString(), QString(), QString(), QString(), QString()));
}

void InfoMessages::AddValueError(const QString& value, const QString& descr)
{
    add(std::make_unique<InfoMessage>(
        InfoMessage::Error, value, descr, QString(), QString(), QString(), QString(), QString()));
}

void InfoMessages::AddValueError(const QString& value, const TextDef& text)
{
    add(std::make_unique<InfoMessage>(
        InfoMessage::Error, value, text, QString(), QString(), QString(), QString(), QString()));
}

QString InfoMessages::GetIdFirstMessage(int unused) const
{
    // One pass for each level, so an error added last still wins over a warning added first.
    // Information rows are not searched, even when they have a help topic.
    Q_UNUSED(unused)
    for (InfoMessage::Level level : { InfoMessage::Error, InfoMessage::Warning }) {
        for (const auto& row : m_rows) {
            if (row->level == level && !row->helpId.isEmpty())
                return row->helpId;
        }
    }
    return QString();
}

QString InfoMessages::ToHtml() const
{
    QString text = QStringLiteral("<html><head></head><body><table>");
    // Three passes over the rows instead of a sort: within a level the order of arrival is kept
    // and m_rows stays as it is, so at() indexes still hold.
    for (InfoMessage::Level level :
        { InfoMessage::Error, InfoMessage::Warning, InfoMessage::Info }) {
        for (const auto& row : m_rows) {
            if (row->level == level)
                text += ToHtml(row.get());
        }
    }
    return text + QStringLiteral("</table></body></html>");
}

QString InfoMessages::GetAmountStyle(const QString& amount) const
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    // Works on the internal number text, before conversion for display. Without settings no amount
    // is coloured.
    if (settings && settings->ShowNegativeNumbersInRed && CStringNumero::ImportoGetSign(amount) < 0)
        return QStringLiteral("color:red");
    return QString();
}

QString InfoMessages::ToHtml(InfoMessage* row) const
{
    // A row with neither value nor description gives no markup at all, even if it has amounts.
    if (!row || (row->value.isEmpty() && row->descr.isEmpty()))
        return QString();

    // Both placeholders are filled in one pass, so a "%2" inside a text stays text.
    const QString style = rowStyle(row->level);
    // Escaped once here; below, descr may already hold the markup of the help link and must not be
    // escaped again.
    QString descr = html(row->descr);
    if (!row->helpId.isEmpty()) {
        // The text gets its own span with the row's style, and the help icon follows it as a link
        // whose target is the help topic.
        descr = QStringLiteral("<span style=\"%2\">%1 </span>").arg(descr, style)
            + QStringLiteral("<a href=\"%2\" title=\"%1\">"
                             "<img src=\"mydata://help.png\" width=\"12\" height=\"12\"/></a>")
                  .arg(html(AppText(AppText::APRI_GUIDA_UTENTE, -1).translate(nullptr)),
                      html(row->helpId));
    }
    const auto amountCell = [this](const QString& amount) {
        return QStringLiteral(
            "<td class=\"amount\" style=\"%2\" align=\"right\" width=\"80\">%1</td>")
            .arg(html(CStringNumero::ConvSNumToIntImporto(amount)), GetAmountStyle(amount));
    };

    // Each layout below fills seven columns, so that rows of different kinds line up: 1+1+2+1+2
    // with value and amounts, 1+6 with a value alone, 2+2+3 with amounts alone, and 7 for a plain
    // text. A new column has to be added to all four.
    QString text = QStringLiteral("<tr>");
    const bool anyAmount = !row->amount1.isEmpty() || !row->amount2.isEmpty()
        || !row->currency.isEmpty() || !row->amount3.isEmpty() || !row->amount4.isEmpty();
    const QString valueCell
        = QStringLiteral("<td class=\"value\" style=\"%2\" width=\"80\">%1</td>")
              .arg(html(row->value), style);
    if (!row->value.isEmpty() && anyAmount) {
        text += valueCell;
        text += QStringLiteral("<td class=\"descr\" style=\"%2\" width=\"150\">%1</td>")
                    .arg(descr, style);
        text += amountCell(row->amount1) + amountCell(row->amount2);
        text += QStringLiteral(
            "<td class=\"currency\" align=\"right\" style=\"padding-left:20\">%1</td>")
                    .arg(html(row->currency));
        text += amountCell(row->amount3) + amountCell(row->amount4);
    } else if (!row->value.isEmpty()) {
        text += valueCell;
        text += QStringLiteral("<td style=\"%2\" colspan=\"6\">%1</td>").arg(descr, style);
    } else if (!row->amount1.isEmpty() || !row->amount2.isEmpty()) {
        // Without a value, only the first two amounts choose this layout, and the last three
        // columns stay blank.
        text += QStringLiteral(
            "<td class=\"desr\" style=\"%2;\" colspan=\"2\" width=\"150\">%1</td>")
                    .arg(descr, style);
        text += amountCell(row->amount1) + amountCell(row->amount2);
        text += QStringLiteral("<td></td><td></td><td></td>");
    } else {
        text += QStringLiteral("<td style=\"%2\" colspan=\"7\">%1</td>").arg(descr, style);
    }
    return text + QStringLiteral("</tr>");
}
