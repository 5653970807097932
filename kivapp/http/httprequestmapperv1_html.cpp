/*
 * Builds the HTML that the pages of the API share: the page frame, the links and the menu lines.
 * Apart from the VAT codes and format lines, the menus gather pairs of label and value, which
 * menuLine or queryMenuLine prints with the current one plain and the rest as links made by
 * htmlLink. Menus of accounts, segments, groups and VAT codes take their ids from docListEntries,
 * which reads the engine's tables. The one piece of request state used is requestToken, in the top
 * links; other links carry only what the URL or pattern passed in holds.
 */
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/http/httpurl.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <functional>

#include <QSet>

namespace {

// Covers angle brackets, ampersand and double quote but not the single quote, so attributes filled
// with it must stand in double quotes, as in htmlLink.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// label is what the reader sees; value is what gets compared with the current choice and handed to
// the link.
struct Entry
{
    QString label;
    QString value;
};

// The ids of a column of a table's main rows, each once, in row order.
QStringList columnValues(KDTabDati* table, int ncd, const std::function<bool(const QString&)>& take)
{
    QStringList values;
    if (!table)
        return values;
    // The set tells whether a value was seen, the list keeps the order: 1000, empty, 1020, 1000
    // gives 1000, 1020. take isn't asked about empty or repeated values.
    QSet<QString> seen;
    const RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; rows && i < rows->count(); ++i) {
        const QString value = rows->at(i)->CampoDatiGetString(ncd);
        if (value.isEmpty() || seen.contains(value) || !take(value))
            continue;
        seen.insert(value);
        values << value;
    }
    return values;
}

} // namespace

// Escapes the title itself but takes body as finished HTML. The heading and the line of top links
// come only with navigation; without it the title stands in the head alone.
QString HttpRequestMapperV1::htmlTemplatePage(QString title, QString body, bool navigation) const
{
    QString page = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>");
    page += QStringLiteral("<title>%1 | Kivara Webserver (API %2)</title>")
                .arg(esc(title), QStringLiteral("v1"));
    page += QStringLiteral(
        "<style type=\"text/css\">body {font-family: sans-serif; font-size: 10pt;} "
        "table {border-collapse: collapse;} td, th {padding-right: 5px; text-align: left;}"
        "</style></head><body>");
    if (navigation) {
        // WebApp Data has no page: the line names only what answers.
        const QList<Entry> top { { QStringLiteral("Documents"), QStringLiteral("/doc") },
            { QStringLiteral("Scripts"), QStringLiteral("/scripts") },
            { QStringLiteral("Application Info"), QStringLiteral("/app/info") },
            { QStringLiteral("Settings"), QStringLiteral("/app/settings") },
            { QStringLiteral("Help"), QStringLiteral("/help") } };
        page += QStringLiteral("<p>");
        for (int i = 0; i < top.size(); ++i) {
            if (i > 0)
                page += QStringLiteral(" | ");
            // These addresses are fixed and take nothing over from the request's URL, so
            // navigation and the token have to be added to each.
            HttpUrl url = HttpUrl::fromString(top.at(i).value);
            url.setQueryItem(QStringLiteral("navigation"), QStringLiteral("true"));
            url.setQueryItem(QStringLiteral("token"), requestToken);
            page += htmlLink(url.toString(), top.at(i).label);
        }
        page += QStringLiteral("</p>");
        page += QStringLiteral("<h1>%1</h1>").arg(esc(title));
    }
    page += body;
    page += QStringLiteral("</body></html>\n");
    return page;
}

// Puts the API version in front, so url must start with a slash and leave the version out:
// /doc?navigation=true becomes /v1/doc?navigation=true. Both url and text are escaped here; a
// caller that escapes them first would have them escaped twice.
QString HttpRequestMapperV1::htmlLink(const QString& url, const QString& text) const
{
    return QStringLiteral("<a href=\"/%1%2\">%3</a>")
        .arg(QStringLiteral("v1"), esc(url), esc(text));
}

namespace {

// One menu line: the label in bold, entries separated by " | ", the current
// one plain.
QString menuLine(const HttpRequestMapperV1& mapper, const QString& label,
    const QList<Entry>& entries, const QString& current,
    const std::function<QString(const QString&)>& link)
{
    QString line = QStringLiteral("<p><strong>%1</strong>").arg(esc(label));
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0)
            line += QStringLiteral(" | ");
        const Entry& entry = entries.at(i);
        // An exact match of texts. An empty current marks an entry with an empty value, such as
        // All columns; a current that matches no entry leaves them all as links.
        if (entry.value == current)
            line += esc(entry.label);
        else
            line += mapper.htmlLink(link(entry.value), entry.label);
    }
    return line + QStringLiteral("</p>");
}

// Replaces every $1 in a copy of pattern with the encoded id: /doc/F/accountcard/$1 with 1000
// gives /doc/F/accountcard/1000. A pattern without $1 gives the same link for all ids.
QString patternLink(const QString& pattern, const QString& id)
{
    QString url = pattern;
    return url.replace(QStringLiteral("$1"), HttpUrl::encodePart(id));
}

} // namespace

// The sections follow the engine: a document without one shows only Info, Tables and Messages.
// Each link replaces part 2 of url with its section, and the callers cut the URL with urlStartDir
// first.
QString HttpRequestMapperV1::htmlTemplateMenuDoc(
    KivCartella* document, QString section, QString url) const
{
    if (!document)
        return QString();
    ContBase* engine = httpEngineOf(document);
    QList<Entry> entries;
    if (engine)
        entries << Entry { QStringLiteral("Charts"), QStringLiteral("charts") }
                << Entry { QStringLiteral("Dashboard"), QStringLiteral("dashboard") };
    entries << Entry { QStringLiteral("Info"), QStringLiteral("infos") }
            << Entry { QStringLiteral("Tables"), QStringLiteral("tables") };
    if (engine) {
        entries << Entry { QStringLiteral("Account Card"), QStringLiteral("accountcard") }
                << Entry { QStringLiteral("Budget Card"), QStringLiteral("budgetcard") }
                << Entry { QStringLiteral("Projection Card"), QStringLiteral("projectioncard") }
                << Entry { QStringLiteral("Balances"), QStringLiteral("balance") }
                << Entry { QStringLiteral("Budget"), QStringLiteral("budget") }
                << Entry { QStringLiteral("Projection"), QStringLiteral("projection") };
        // Needs both the file's setting and the codes table; this one flag decides all the VAT
        // entries, which are spread over the menu.
        const bool vat = engine->datiBaseConta.ConIva && engine->tabIvaCod;
        if (vat) {
            entries << Entry { QStringLiteral("Vat Card"), QStringLiteral("vatcard") }
                    << Entry { QStringLiteral("Vat Balances"), QStringLiteral("vatbalance") }
                    << Entry { QStringLiteral("Vat Budget"), QStringLiteral("vatbudget") }
                    << Entry { QStringLiteral("Vat Projection"), QStringLiteral("vatprojection") };
        }
        entries << Entry { QStringLiteral("Journal"), QStringLiteral("journal") };
        if (engine->IsDoppia())
            entries << Entry { QStringLiteral("Report"), QStringLiteral("accreport") };
        if (vat)
            entries << Entry { QStringLiteral("Vat Report"), QStringLiteral("vatreport") };
        entries << Entry { QStringLiteral("Period"), QStringLiteral("period") }
                << Entry { QStringLiteral("Account Description"),
                       QStringLiteral("accountdescription") };
        if (vat)
            entries << Entry { QStringLiteral("Vat Description"),
                QStringLiteral("vatdescription") };
        entries << Entry { QStringLiteral("Account interest"), QStringLiteral("interest") }
                << Entry { QStringLiteral("Budget interest"), QStringLiteral("budgetinterest") }
                << Entry { QStringLiteral("Accounts"), QStringLiteral("accounts") }
                << Entry { QStringLiteral("Segments"), QStringLiteral("segments") }
                << Entry { QStringLiteral("Groups"), QStringLiteral("groups") };
        if (vat)
            entries << Entry { QStringLiteral("Vat Codes"), QStringLiteral("vatcodes") };
        entries << Entry { QStringLiteral("Previous Years"), QStringLiteral("previousyears") };
    }
    entries << Entry { QStringLiteral("Messages"), QStringLiteral("messages") };
    // handlerDoc passes an empty section and handlerDocTable passes table, which is no entry's
    // value, so there every entry is a link and Tables leads back from one table to the list.
    return menuLine(
        *this, QStringLiteral("Content: "), entries, section, [&](const QString& value) {
            return urlSetQueryItem(
                urlSetDir(url, 2, value), QStringLiteral("navigation"), QStringLiteral("true"));
        });
}

// Gives ids with their descriptions in the order of the rows. Without an accounting engine, or
// when the table is missing, the list is empty.
QList<HttpRequestMapperV1::DocListEntry> HttpRequestMapperV1::docListEntries(
    KivCartella* document, DocList list) const
{
    ContBase* engine = httpEngineOf(document);
    QList<DocListEntry> entries;
    if (!engine)
        return entries;
    // The description of an id: the first row of the table that has it in
    // the id column.
    // A group's own row is the one with the id in "Group"; an account's, a
    // segment's and a code's the one with it in the id column.
    const auto add = [&](KDTabDati* table, int idNcd, bool group,
                         const std::function<bool(const QString&)>& take) {
        if (!table)
            return;
        // For groups the ids are collected from one column and described through another. If id 10
        // stands in the idNcd column of rows 1 to 5 and in Group on row 6, row 6 gives the
        // description.
        const int own
            = group ? table->GetVisteList().FindNcd(QStringLiteral("Group"), true, false) : idNcd;
        const int text = table->GetVisteList().FindNcd(QStringLiteral("Description"), true, false);
        const RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
        // The rows are searched again from the top for each id, so the work grows with ids times
        // rows. An id without a row of its own, or a table without one of the two columns, leaves
        // the description empty.
        for (const QString& id : columnValues(table, idNcd, take)) {
            QString description;
            for (int i = 0; own > 0 && text > 0 && rows && i < rows->count(); ++i) {
                if (rows->at(i)->CampoDatiGetString(own) == id) {
                    description = rows->at(i)->CampoDatiGetString(text);
                    break;
                }
            }
            entries << DocListEntry { id, description };
        }
    };
    const auto all = [](const QString&) { return true; };
    // A leading colon marks a segment: :A1 goes to the segments and 1000 to the accounts, though
    // both are read from the same column of tabConti.
    const auto segment = [](const QString& v) { return v.startsWith(QLatin1Char(':')); };
    switch (list) {
    case DocList::Accounts:
        // Repeats are dropped within each table only, so an id found in both tabConti and
        // tabCategorie is listed twice.
        for (KDTabDati* table : { engine->tabConti, engine->tabCategorie })
            add(table, 1011, false, [&](const QString& v) { return !segment(v); });
        break;
    case DocList::Segments:
        add(engine->tabConti, 1011, false, segment);
        break;
    case DocList::Groups:
        add(engine->tabConti, 1010, true, all);
        break;
    case DocList::VatCodes:
        if (engine->datiBaseConta.ConIva)
            add(engine->tabIvaCod, 1011, false, all);
        break;
    }
    return entries;
}

// Tests the engine itself although docListEntries does so too: without one there is no line at
// all, while an accounting file with no ids still shows the label. The id serves as both label and
// value.
QString HttpRequestMapperV1::htmlMenuDocList(KivCartella* document, DocList list,
    const QString& label, const QString& current, const QString& pattern) const
{
    if (!httpEngineOf(document))
        return QString();
    QList<Entry> entries;
    for (const DocListEntry& entry : docListEntries(document, list))
        entries << Entry { entry.id, entry.id };
    return menuLine(*this, label, entries, current,
        [&](const QString& id) { return patternLink(pattern, id); });
}

// pattern is a URL with $1 where the id goes; the segment, group, class and VAT code menus below
// take it in the same form.
QString HttpRequestMapperV1::htmlTemplateMenuDocAccountsList(
    KivCartella* document, QString current, QString pattern) const
{
    return htmlMenuDocList(
        document, DocList::Accounts, QStringLiteral("Accounts: "), current, pattern);
}

QString HttpRequestMapperV1::htmlTemplateMenuDocSegmentsList(
    KivCartella* document, QString current, QString pattern) const
{
    return htmlMenuDocList(
        document, DocList::Segments, QStringLiteral("Segments: "), current, pattern);
}

QString HttpRequestMapperV1::htmlTemplateMenuDocGroupsList(
    KivCartella* document, QString current, QString pattern) const
{
    return htmlMenuDocList(document, DocList::Groups, QStringLiteral("Groups: "), current, pattern);
}

QString HttpRequestMapperV1::htmlTemplateMenuDocClassList(
    KivCartella* document, QString current, QString pattern) const
{
    if (!httpEngineOf(document))
        return QString();
    // A value may join several classes with a bar, and current must be written the same way: 3|4
    // marks E+R, while 4|3 marks none.
    const QList<Entry> entries {
        { QStringLiteral("Assets"), QStringLiteral("1") },
        { QStringLiteral("Liabilities"), QStringLiteral("2") },
        { QStringLiteral("A+L"), QStringLiteral("1|2") },
        { QStringLiteral("Expenses"), QStringLiteral("3") },
        { QStringLiteral("Revenues"), QStringLiteral("4") },
        { QStringLiteral("E+R"), QStringLiteral("3|4") },
        { QStringLiteral("A+L+E+R"), QStringLiteral("1|2|3|4") },
        { QStringLiteral("Off Bal. Assets"), QStringLiteral("5") },
        { QStringLiteral("Off Bal. Liabilities"), QStringLiteral("6") },
        { QStringLiteral("7"), QStringLiteral("7") },
        { QStringLiteral("8"), QStringLiteral("8") },
        { QStringLiteral("9"), QStringLiteral("9") },
    };
    return menuLine(*this, QStringLiteral("BClass: "), entries, current,
        [&](const QString& id) { return patternLink(pattern, id); });
}

// Writes its line by hand, as it has a bar after the label and after each code, where menuLine
// puts bars only between entries. Without VAT there are no entries and only the label remains.
QString HttpRequestMapperV1::htmlTemplateMenuDocVatCodesList(
    KivCartella* document, QString current, QString pattern) const
{
    if (!httpEngineOf(document))
        return QString();
    QString line = QStringLiteral("<p><strong>Vat codes: </strong> | ");
    for (const DocListEntry& entry : docListEntries(document, DocList::VatCodes)) {
        line += entry.id == current ? esc(entry.id)
                                    : htmlLink(patternLink(pattern, entry.id), entry.id);
        line += QStringLiteral(" | ");
    }
    return line + QStringLiteral("</p>");
}

namespace {

// A menu line whose entries set one query item of the URL, each after a
// " | ", the current one plain; `end` closes the line.
QString queryMenuLine(const HttpRequestMapperV1& mapper, const QString& label,
    const QList<Entry>& entries, const QString& current, const QString& url, const QString& item,
    const QString& end)
{
    // Unlike in menuLine the label goes in unescaped, so it has to be fixed text.
    QString line = QStringLiteral("<p><strong>") + label + QStringLiteral("</strong>");
    // The separator comes before each entry, the first one too; closing the paragraph is left to
    // end, as the callers differ in whether a last bar follows.
    for (const Entry& entry : entries) {
        line += QStringLiteral(" | ");
        line += entry.value == current
            ? esc(entry.label)
            : mapper.htmlLink(mapper.urlSetQueryItem(url, item, entry.value), entry.label);
    }
    return line + end;
}

// The period menu's line: All, the months, quarters, semesters and the
// year to date, with `more` after them.
QString periodMenu(const HttpRequestMapperV1& mapper, const QList<Entry>& more,
    const QString& current, const QString& url)
{
    // current has to be spelt like the values, ALL or M3 and not All or m3, for its entry to be
    // shown plain.
    QList<Entry> entries { { QStringLiteral("All"), QStringLiteral("ALL") } };
    for (int m = 1; m <= 12; ++m)
        entries << Entry { QStringLiteral("M%1").arg(m), QStringLiteral("M%1").arg(m) };
    for (int q = 1; q <= 4; ++q)
        entries << Entry { QStringLiteral("Q%1").arg(q), QStringLiteral("Q%1").arg(q) };
    entries << Entry { QStringLiteral("S1"), QStringLiteral("S1") }
            << Entry { QStringLiteral("S2"), QStringLiteral("S2") }
            << Entry { QStringLiteral("YTD"), QStringLiteral("YTD") } << more;
    return menuLine(
        mapper, QStringLiteral("Period: "), entries, current, [&](const QString& value) {
            return mapper.urlSetQueryItem(url, QStringLiteral("period"), value);
        });
}

} // namespace

QString HttpRequestMapperV1::htmlTemplateMenuPeriod(
    KivCartella* document, QString current, QString url) const
{
    if (!document)
        return QString();
    return periodMenu(*this, {}, current, url);
}

QString HttpRequestMapperV1::htmlTemplateMenuPeriodWithSequences(
    KivCartella* document, QString current, QString url) const
{
    if (!document)
        return QString();
    // Each value is a list of periods in one query item: Q1,Q2,Q3,Q4,ALL names the four quarters
    // and then the whole period. current must equal the whole list for the entry to be shown
    // plain.
    return periodMenu(*this,
        { { QStringLiteral("All Months"),
              QStringLiteral("M1,M2,M3,M4,M5,M6,M7,M8,M9,M10,M11,M12,ALL") },
            { QStringLiteral("All Quartals"), QStringLiteral("Q1,Q2,Q3,Q4,ALL") },
            { QStringLiteral("All Semesters"), QStringLiteral("S1,S2,ALL") } },
        current, url);
}

QString HttpRequestMapperV1::htmlTemplateMenuProjectionStart(
    KivCartella* document, QString current, QString url) const
{
    ContBase* engine = httpEngineOf(document);
    if (!engine)
        return QString();
    // Today, Start and End hold dates where the others hold period names, and Today is worked out
    // anew at each call. If today is also the first day of the period and is the current choice,
    // both entries are shown plain.
    QList<Entry> entries {
        { QStringLiteral("Today"), CStringNumero::ConvSNumToXMLDate(CDate::DataOggi()) },
    };
    for (int m = 1; m <= 12; ++m)
        entries << Entry { QStringLiteral("M%1").arg(m), QStringLiteral("M%1").arg(m) };
    for (int q = 1; q <= 4; ++q)
        entries << Entry { QStringLiteral("Q%1").arg(q), QStringLiteral("Q%1").arg(q) };
    entries << Entry { QStringLiteral("S1"), QStringLiteral("S1") }
            << Entry { QStringLiteral("S2"), QStringLiteral("S2") }
            << Entry { QStringLiteral("Start"),
                   CStringNumero::ConvSNumToXMLDate(engine->StartPeriod(QString())) }
            << Entry { QStringLiteral("End"),
                   CStringNumero::ConvSNumToXMLDate(engine->EndPeriod(QString())) };
    return menuLine(
        *this, QStringLiteral("Projection start: "), entries, current, [&](const QString& value) {
            return urlSetQueryItem(url, QStringLiteral("projectionstart"), value);
        });
}

QString HttpRequestMapperV1::htmlTemplateMenuInterestRates(QString current, QString url) const
{
    // The sign tells the two apart. Values are compared as text, so a current of 10.0 would mark
    // neither.
    const QList<Entry> entries { { QStringLiteral("Debit 10%"), QStringLiteral("10") },
        { QStringLiteral("Credit -10%"), QStringLiteral("-10") } };
    // Without the closing " | " of the other lines of this form.
    return queryMenuLine(*this, QStringLiteral("Interest rate: "), entries, current, url,
        QStringLiteral("rate"), QStringLiteral("</p>"));
}

QString HttpRequestMapperV1::htmlTemplateMenuSubdivision(
    KivCartella* document, QString current, QString url) const
{
    if (!httpEngineOf(document))
        return QString();
    // None has an empty value, so an empty current marks it.
    const QList<Entry> entries { { QStringLiteral("None"), QString() },
        { QStringLiteral("Month"), QStringLiteral("M") },
        { QStringLiteral("Quarter"), QStringLiteral("Q") },
        { QStringLiteral("Semester"), QStringLiteral("S") },
        { QStringLiteral("Year"), QStringLiteral("Y") } };
    return queryMenuLine(*this, QStringLiteral("Subdivision: "), entries, current, url,
        QStringLiteral("subdivision"), QStringLiteral(" | </p>"));
}

QString HttpRequestMapperV1::htmlTemplateMenuJournalViews(
    KivCartella* document, QString current, QString url) const
{
    ContBase* engine = httpEngineOf(document);
    QStringList base { QStringLiteral("Date"), QStringLiteral("Doc"), QStringLiteral("Description"),
        QStringLiteral("JAccountID"), QStringLiteral("JContraAccount"),
        QStringLiteral("JValueOrigin"), QStringLiteral("JOperationType") };
    // The engine may be null here, as this menu has no early return; then just the common columns
    // are listed. Columns stand in the value in the order they are appended, so the currency ones
    // come before JDebit.
    if (engine && engine->datiBaseConta.ConMultidivisa)
        base << QStringLiteral("JAccountCurrency") << QStringLiteral("JDebitCurrency")
             << QStringLiteral("JCreditCurrency") << QStringLiteral("JBalanceCurrency");
    base << QStringLiteral("JDebit") << QStringLiteral("JCredit") << QStringLiteral("JBalance");
    if (engine && engine->datiBaseConta.ConIva)
        base << QStringLiteral("JVatCodeWithoutSign") << QStringLiteral("JVatTaxable");
    // Kept a paragraph of its own, so the page stays well formed.
    const QList<Entry> entries { { QStringLiteral("All"), QString() },
        { QStringLiteral("Base"), base.join(QLatin1Char(',')) } };
    // Base is current only if the text equals this joined list exactly; the same columns in
    // another order leave both entries as links.
    return queryMenuLine(*this, QStringLiteral("View: "), entries, current, url,
        QStringLiteral("columns"), QStringLiteral(" | </p>"));
}

QString HttpRequestMapperV1::htmlTemplateMenuTableViews(
    KivDataUnit* unit, QString current, QString url) const
{
    // The cast gives null for a null unit as well as for one that isn't a table, so both end in an
    // empty string.
    auto* table = dynamic_cast<KDTabDati*>(unit);
    if (!table)
        return QString();
    QList<Entry> entries { { QStringLiteral("All columns"), QString() } };
    const ColonneVisteContainer& views = table->GetVisteList();
    for (int i = 0; i < views.CountViste(); ++i) {
        const ColonnaList view = views.GetVistaAt(i);
        if (!view.IsVisibile())
            continue;
        // The link uses the XML name and the reader sees the view's own name, each standing in for
        // the other when empty: an XML name Codes with the name Codici gives the label Codici and
        // view=Codes. A view with neither is left out.
        const QString value
            = view.GetNomeVistaXML().isEmpty() ? view.GetNomeVista() : view.GetNomeVistaXML();
        if (!value.isEmpty())
            entries << Entry { view.GetNomeVista().isEmpty() ? value : view.GetNomeVista(), value };
    }
    // The links set navigation because handlerDocTable shows this menu only with it; otherwise the
    // next page would lose the menu.
    return menuLine(*this, QStringLiteral("Views: "), entries, current, [&](const QString& value) {
        return urlSetQueryItem(urlSetQueryItem(url, QStringLiteral("view"), value),
            QStringLiteral("navigation"), QStringLiteral("true"));
    });
}

QString HttpRequestMapperV1::htmlTemplateMenuTableDataFormatsLinks(QString url) const
{
    // The handlers answer with HTML when format isn't json, so this link removes the item rather
    // than setting it. It drops navigation too and so opens the page without menus, while the JSON
    // link keeps the rest of url.
    const QString html = urlRemoveQueryItem(
        urlRemoveQueryItem(url, QStringLiteral("navigation")), QStringLiteral("format"));
    const QString json = urlSetQueryItem(url, QStringLiteral("format"), QStringLiteral("json"));
    return QStringLiteral("<p><strong>Format:  </strong>") + htmlLink(html, QStringLiteral("Html"))
        + QStringLiteral(" | ") + htmlLink(json, QStringLiteral("JSON")) + QStringLiteral("</p>");
}
