#include "report/tabdati/htmltoreport.h"

#include "report/css/cssstylesheet.h"
#include "report/document/basenode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>

namespace {

// A text document that loads nothing from outside.
class ClosedTextDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

void addPageBreak(Report::BaseNode* nodo)
{
    nodo->AddChild(new Report::SectionNode(QStringLiteral("pagebreakbefore")));
}

} // namespace

void HtmlToReport::ApplyDefaultStyleSheetDocumentNode(Report::CssStyleSheet& stile) const
{
    stile.Parse(QStringLiteral("@page { margin: 20mm; }\n"
                               "phead { margin-bottom: 10mm; }\n"
                               "pfoot { margin-top: 10mm; }\n"));
}

void HtmlToReport::ParseHtml(const QString& testo, Report::BaseNode* nodo, Report::CssStyleSheet&)
{
    if (!nodo)
        return;
    ClosedTextDocument html;
    html.setHtml(testo);
    for (QTextBlock blocco = html.begin(); blocco.isValid(); blocco = blocco.next()) {
        const QTextBlockFormat formato = blocco.blockFormat();
        if (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            addPageBreak(nodo);
        const int livello = formato.headingLevel();
        const QString classi
            = livello > 0 && livello <= 6 ? QStringLiteral("h%1").arg(livello) : QString();
        nodo->AddChild(new Report::ParagraphNode(blocco.text(), classi));
        if (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            addPageBreak(nodo);
    }
}

void HtmlToReport::ParsePlainText(
    const QString& testo, Report::BaseNode* nodo, Report::CssStyleSheet&)
{
    if (!nodo)
        return;
    QString normalizzato = testo;
    normalizzato.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& riga : normalizzato.split(QLatin1Char('\n'))) {
        if (riga == QString(PAGE_BREAK_MARKER)) {
            addPageBreak(nodo);
            continue;
        }
        nodo->AddChild(new Report::ParagraphNode(riga, QString()));
    }
}
