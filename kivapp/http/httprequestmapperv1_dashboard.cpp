// The dashboard and the charts of an accounting file: key figures of the
// period, and the month-by-month amounts of the account classes.
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/http/httprequest.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/http/httpdocreference.h"
#include "system/cstringnumero.h"

#include <QJsonObject>

namespace {

// Position ties these entries to other code: dashboardFigures writes its first four figures in the
// order of boardClasses, handlerDocDashboard finds the label and query of figure i with the same
// i, and handlerDocCharts pairs class c with colour c. Adding or moving a class means changing all
// three.
struct BoardClass
{
    const char* name;
    // handlerDocCharts puts it into the legend, the bar titles and the table head as it is, so it
    // must hold no character that HTML reserves.
    const char* label;
    // Serves twice: as the account query for getAccountBalances and as the item in the dashboard's
    // link to the balance page.
    const char* query;
};

// The classes of a balance sheet and an income statement; "amount" gives
// their figures with the sign a reader expects (liabilities and revenues
// positive).
const BoardClass boardClasses[] = {
    { "assets", "Assets", "BClass=1" },
    { "liabilities", "Liabilities", "BClass=2" },
    { "expenses", "Expenses", "BClass=3" },
    { "revenues", "Revenues", "BClass=4" },
};

// One colour for each entry of boardClasses, in the same order; a fifth class without a fifth
// colour would make handlerDocCharts read past the end.
const char* const boardColours[] = { "#4e79a7", "#f28e2b", "#e15759", "#59a14f" };

} // namespace

// Fills figures with six pairs in a fixed order: the four classes, then result, then transactions;
// handlerDocDashboard relies on these positions. On a failed query the error is already in
// response and figures may hold only some of the pairs, so a caller that gets false must return
// without answering again.
bool HttpRequestMapperV1::dashboardFigures(ContBase* engine, const HttpPeriodEntry& period,
    QList<QPair<QString, QString>>& figures, HttpResponse& response)
{
    figures.clear();
    for (const BoardClass& boardClass : boardClasses) {
        ContCampo balances;
        QString error;
        if (!getAccountBalances(balances, engine, 1, QLatin1String(boardClass.query), period.start,
                period.end, QString(), QString(), &error)) {
            answerQueryError(response, error);
            return false;
        }
        QString amount;
        getBalanceValue(balances, QStringLiteral("amount"), amount);
        figures << qMakePair(QLatin1String(boardClass.name), amount);
    }
    ContCampo result;
    QString error;
    if (!getAccountBalances(result, engine, 1, QStringLiteral("BClass=3|4"), period.start,
            period.end, QString(), QString(), &error)) {
        answerQueryError(response, error);
        return false;
    }
    // The result needs total, which keeps the accounting sign, and not amount: with expenses of
    // 800 and revenues of 1000 the total over both classes is -200, and the sign change below
    // makes it a profit of 200.
    QString total;
    getBalanceValue(result, QStringLiteral("total"), total);
    QString rows;
    getBalanceValue(result, QStringLiteral("rowcount"), rows);
    // Revenues are credits: the result is the total with its sign turned.
    figures << qMakePair(QStringLiteral("result"),
        total.isEmpty() ? total : CStringNumero::ImportoInvertiSegno(total));
    // Counts every row of the base list, whatever the period asked for, and gives 0 when there is
    // no such table.
    figures << qMakePair(QStringLiteral("transactions"),
        QString::number(engine->tabMov ? engine->tabMov->GetNrRighe(KDTabDati::ListaBase) : 0));
    return true;
}

// Collects all the figures first, then picks one of three answers: the single figure the request
// names, a JSON object, or the page with a table. A check that fails ends the handler at once,
// because the helper was handed response to fill.
void HttpRequestMapperV1::handlerDocDashboard(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    ContBase* const engine = checkAccountingDocument(reference, response, "404 not found");
    if (!engine)
        return;
    KivCartella* document = reference.document();
    const QString periodText = QString::fromUtf8(request.getParameter("period"));
    // The whole accounting period unless one is asked for.
    HttpPeriodEntry period;
    if (!readPeriod(
            periodText.isEmpty() ? QStringLiteral("ALL") : periodText, engine, response, period))
        return;
    QList<QPair<QString, QString>> figures;
    if (!dashboardFigures(engine, period, figures, response))
        return;
    // Tested before the format, so a request that names a figure goes to answerNamedValue even
    // when it also asks for JSON.
    const QString value = getReqItem(request);
    if (!value.isEmpty()) {
        answerNamedValue(response, figures, value);
        return;
    }
    const QString periodString = httpPeriodText(period.start, period.end);
    if (getReqDataFormat(request) == QLatin1String("json")) {
        QJsonObject object;
        insertPeriod(object, period);
        for (const auto& figure : figures)
            object.insert(figure.first, figure.second);
        answerJson(response, object);
        return;
    }
    const QString url = getReqUrl(request);
    // Each class figure links to the balance page of its class.
    QString body = htmlTemplateMenuPeriod(document, period.text, url)
        + htmlTemplateMenuTableDataFormatsLinks(url) + QStringLiteral("<p>")
        + periodString.toHtmlEscaped() + QStringLiteral("</p>")
        + QStringLiteral("<table><tr><th>Figure</th><th>Value</th></tr>");
    const QString balance = urlSetDir(url, 2, QStringLiteral("balance"));
    for (int i = 0; i < figures.size(); ++i) {
        // Positions 0 to 3 are the classes, 4 is the result and 5 the transactions, the one figure
        // without a query and so without a link.
        const QString label = i < 4 ? QLatin1String(boardClasses[i].label)
            : i == 4                ? QStringLiteral("Result")
                                    : QStringLiteral("Transactions");
        QString query = i < 4 ? QLatin1String(boardClasses[i].query)
            : i == 4          ? QStringLiteral("BClass=3|4")
                              : QString();
        const QString cell = query.isEmpty()
            ? label.toHtmlEscaped()
            : htmlLink(urlSetQueryItem(urlDocSectionItem(balance, query), QStringLiteral("period"),
                           period.text),
                label);
        body += QStringLiteral("<tr><td>") + cell + QStringLiteral("</td><td>")
            + figures.at(i).second.toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    body += QStringLiteral("</table>");
    answerDocPage(request, response, document, QStringLiteral("dashboard"),
        QStringLiteral("Document: %1 - Dashboard").arg(reference.fileName()), body);
}

// Runs 48 balance queries, four classes by twelve months, and builds no output before all have
// succeeded. The same grid of amount strings then feeds either the JSON answer or the bars and the
// table below them.
void HttpRequestMapperV1::handlerDocCharts(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    ContBase* const engine = checkAccountingDocument(reference, response, "404 not found");
    if (!engine)
        return;
    KivCartella* document = reference.document();
    // amounts[class][month]
    QList<QStringList> amounts;
    QList<HttpPeriodEntry> months;
    for (int m = 1; m <= 12; ++m)
        months << getReqPeriodDates(QStringLiteral("M%1").arg(m), engine);
    // Class outside, month inside: the code below reads amounts.at(c).at(m) and counts on each row
    // having an entry for each month.
    for (const BoardClass& boardClass : boardClasses) {
        QStringList row;
        for (const HttpPeriodEntry& month : months) {
            ContCampo balances;
            QString error;
            if (!getAccountBalances(balances, engine, 1, QLatin1String(boardClass.query),
                    month.start, month.end, QString(), QString(), &error)) {
                answerQueryError(response, error);
                return;
            }
            QString amount;
            getBalanceValue(balances, QStringLiteral("amount"), amount);
            row << amount;
        }
        amounts << row;
    }
    if (getReqDataFormat(request) == QLatin1String("json")) {
        QJsonObject object;
        // QJsonObject orders its entries by key and not by insertion, so a client has to go by
        // startdate to get the months in calendar order.
        for (int m = 0; m < months.size(); ++m) {
            QJsonObject month { { QStringLiteral("startdate"), months.at(m).start },
                { QStringLiteral("enddate"), months.at(m).end } };
            for (int c = 0; c < amounts.size(); ++c)
                month.insert(QLatin1String(boardClasses[c].name), amounts.at(c).at(m));
            object.insert(months.at(m).text, month);
        }
        answerJson(response, object);
        return;
    }
    // One bar per class and month, negative amounts below the axis; the
    // axis sits where the largest amounts above and below it fit.
    double above = 0;
    double below = 0;
    for (const QStringList& row : qAsConst(amounts)) {
        for (const QString& amount : row) {
            const double value = CStringNumero::ConvTod(amount);
            above = qMax(above, value);
            below = qMax(below, -value);
        }
    }
    constexpr int barWidth = 8;
    // Four bars and a gap of 12 make 44 pixels a month; the 4 is the number of classes and has to
    // follow boardClasses.
    constexpr int monthWidth = 4 * barWidth + 12;
    constexpr int plot = 240;
    constexpr int top = 10;
    constexpr int left = 10;
    // With a largest amount of 300 and a lowest of -100 the scale is 240 / 400 = 0.6 and the axis
    // lies at 10 + 180 = 190: the tallest bar reaches up to 10 and the deepest down to 250, the
    // two ends of the plot. When every amount is zero the scale stays 0, which avoids a division
    // by zero.
    const double scale = above + below > 0 ? plot / (above + below) : 0;
    const int axis = top + int(above * scale);
    const int width = left + 12 * monthWidth + 10;
    const int height = top + plot + 30;
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" role=\"img\">")
                      .arg(width)
                      .arg(height);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#555\"/>")
               .arg(left)
               .arg(axis)
               .arg(width - 10);
    for (int m = 0; m < months.size(); ++m) {
        const int x0 = left + m * monthWidth;
        for (int c = 0; c < amounts.size(); ++c) {
            const double value = CStringNumero::ConvTod(amounts.at(c).at(m));
            const int length = int(qAbs(value) * scale);
            // In SVG y grows downwards and a rect hangs from its upper edge, so a positive bar
            // starts its own length above the axis and a negative one at the axis.
            const int y = value >= 0 ? axis - length : axis;
            // The last arg call replaces %5 to %8 in one pass, so a percent sign in an amount or a
            // period text isn't taken for another placeholder.
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                  "fill=\"%5\"><title>%6 %7: %8</title></rect>")
                       .arg(x0 + c * barWidth)
                       .arg(y)
                       .arg(barWidth - 1)
                       .arg(length)
                       .arg(QLatin1String(boardColours[c]), QLatin1String(boardClasses[c].label),
                           months.at(m).text, amounts.at(c).at(m).toHtmlEscaped());
        }
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\">%3</text>")
                   .arg(x0)
                   .arg(top + plot + 20)
                   .arg(months.at(m).text);
    }
    svg += QStringLiteral("</svg>");
    QString legend = QStringLiteral("<p>");
    for (int c = 0; c < amounts.size(); ++c)
        legend += QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2 ")
                      .arg(QLatin1String(boardColours[c]), QLatin1String(boardClasses[c].label));
    legend += QStringLiteral("</p>");
    QString table = QStringLiteral("<table><tr><th>Period</th>");
    for (const BoardClass& boardClass : boardClasses)
        table += QStringLiteral("<th>%1</th>").arg(QLatin1String(boardClass.label));
    table += QStringLiteral("</tr>");
    for (int m = 0; m < months.size(); ++m) {
        table += QStringLiteral("<tr><td>%1</td>").arg(months.at(m).text);
        for (int c = 0; c < amounts.size(); ++c)
            table += QStringLiteral("<td>%1</td>").arg(amounts.at(c).at(m).toHtmlEscaped());
        table += QStringLiteral("</tr>");
    }
    table += QStringLiteral("</table>");
    answerDocPage(request, response, document, QStringLiteral("charts"),
        QStringLiteral("Document: %1 - Charts").arg(reference.fileName()),
        htmlTemplateMenuTableDataFormatsLinks(getReqUrl(request)) + legend + svg + table);
}
