// A report document with its style sheet, laid out into pages on a device
// and drawn, with what the pages drew read back from the device's log.
#pragma once

#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/layout/docview.h"
#include "report/layout/layoutcontext.h"
#include "tests/report/devices/imagedevice.h"

#include <QStringList>

#include <memory>

struct LayoutFixture
{
    // A4 portrait in points.
    static QSizeF A4() { return QSizeF(595.275590551, 841.88976378); }

    explicit LayoutFixture(const QString& rules = QString())
    {
        if (!rules.isEmpty())
            sheet.Parse(rules);
    }

    // Lays the document out once and draws every page, keeping each page's
    // drawn texts.
    void Run(const QSizeF& pageSize = A4(), int start = 1, const QString& prefix = QString())
    {
        view = std::make_unique<Report::DocView>(document, &sheet);
        view->SetStartNumbering(start);
        view->SetPrefixNumbering(prefix);
        view->Layout(device, context, pageSize, 0);
        pageTexts.clear();
        pageCalls.clear();
        for (int page = 1; page <= view->TotalPages(); ++page) {
            device.ResetLog();
            view->Draw(device, page);
            QStringList texts;
            for (const auto& call : device.GetLog()) {
                if (call.value(QStringLiteral("function")) == QLatin1String("DrawText"))
                    texts << call.value(QStringLiteral("text")).toString();
            }
            pageTexts << texts;
            pageCalls << device.GetLog();
        }
    }

    QStringList AllTexts() const
    {
        QStringList all;
        for (const QStringList& texts : pageTexts)
            all << texts;
        return all;
    }

    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    ImageDevice device;
    Report::LayoutContext context;
    std::unique_ptr<Report::DocView> view;
    QList<QStringList> pageTexts;
    QList<QList<Report::MockDevice::Call>> pageCalls;
};
