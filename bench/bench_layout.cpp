// Prints the time to lay a report of 500 paragraphs of 80 words out into
// pages on the recording device (the whole-document pass and the page pass)
// and draw every page; meant for a Release build (`make bench`). With
// "--smoke" it runs a small size and only checks that every word was drawn.
#include "report/css/cssstylesheet.h"
#include "report/devices/mockdevice.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/layout/docview.h"
#include "report/layout/layoutcontext.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char* kRules = R"(
@page { margin: 20mm 15mm 20mm 25mm }
p { padding-bottom: 4pt }
p.title { font-size: 14pt; font-weight: bold }
p.note { font-size: 8pt; font-style: italic; text-indent: 10pt }
pfoot { text-align: right; font-size: 8pt }
)";

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int paragraphs = smoke ? 20 : 500;
    const int wordsPerParagraph = 80;

    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kRules));
    auto* footer = new Report::ParagraphNode();
    footer->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
    document.AddFooterChild(footer);
    const char* const vocabulary[] = { "balance", "account", "of", "the", "period", "income",
        "expenses", "1,250.00", "carried", "forward", "ledger", "total" };
    int words = 0;
    for (int p = 0; p < paragraphs; ++p) {
        QStringList text;
        for (int w = 0; w < wordsPerParagraph; ++w)
            text << QLatin1String(vocabulary[(p * 7 + w * 3) % 12]);
        words += wordsPerParagraph;
        const char* classes = p % 25 == 0 ? "title" : (p % 5 == 4 ? "note" : "");
        document.AddParagraph(text.join(QLatin1Char(' ')), QLatin1String(classes));
    }

    Report::MockDevice device;
    Report::LayoutContext context;
    const double start = cpuSeconds();
    Report::DocView view(document, &sheet);
    view.Layout(device, context, QSizeF(595.28, 841.89), 0);
    for (int page = 1; page <= view.TotalPages(); ++page)
        view.Draw(device, page);
    const double seconds = cpuSeconds() - start;

    int drawnWords = 0;
    for (const Report::MockDevice::Call& call : device.GetLog()) {
        if (call.value(QStringLiteral("function")) == QLatin1String("DrawText"))
            drawnWords += call.value(QStringLiteral("text"))
                              .toString()
                              .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                              .size();
    }
    // The footer draws one page number per page.
    if (!view.IsLayoutDone() || drawnWords != words + view.TotalPages()) {
        std::fprintf(stderr, "wrong layout: %d words drawn of %d on %d pages\n", drawnWords, words,
            view.TotalPages());
        return 1;
    }
    std::printf("layout: %d paragraphs of %d words on %d pages, both passes and drawing, in "
                "%.1f ms cpu\n",
        paragraphs, wordsPerParagraph, view.TotalPages(), seconds * 1000);
    return 0;
}
