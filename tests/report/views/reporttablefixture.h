// One report table laid out the way the document view lays it out: once in
// the whole-document pass, then again part by part in a fixed page size, on
// the recording device. Cells hold the text "r<row>c<column>" unless given.
#pragma once

#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/layout/layoutcontext.h"
#include "report/views/tableview.h"
#include "report/views/virtualnodeview.h"
#include "tests/report/devices/recordingdevice.h"

#include <memory>
#include <vector>

struct ReportTableFixture
{
    explicit ReportTableFixture(const QString& rules = QString())
    {
        if (!rules.isEmpty())
            sheet.Parse(rules);
        table = document.AddTable(QString());
    }

    ~ReportTableFixture() { Clear(); }

    Report::TableRowNode* AddRow(int cells, const QString& classes = QString())
    {
        auto* row = table->AddRow(classes);
        const int number = table->GetBody()->GetChilds().size() - 1;
        for (int c = 0; c < cells; ++c)
            row->AddCell(QStringLiteral("r%1c%2").arg(number).arg(c), QString(), 1);
        return row;
    }

    // Deletes the parts from the last to the first, as the document does.
    void Clear()
    {
        while (!parts.empty()) {
            parts.back().reset();
            parts.pop_back();
        }
    }

    // The whole-document pass, then one part per page of `page`.
    void Run(const QSizeF& page)
    {
        Clear();
        parts.emplace_back(new Report::TableView(*table, &sheet, &root));
        int state = 0;
        std::unique_ptr<Report::IView> whole(
            First()->Layout(device, context, page, state, Report::IView::LAYOUT_WHOLE_DOCUMENT));
        Report::IView* rest = First()->Layout(device, context, page, state, 0);
        while (rest && parts.size() < 10000) {
            parts.emplace_back(rest);
            rest = rest->Layout(device, context, page, state, 0);
        }
        delete rest;
    }

    Report::TableView* First() const { return Part(0); }
    Report::TableView* Part(int index) const
    {
        return static_cast<Report::TableView*>(parts.at(index).get());
    }
    int Parts() const { return int(parts.size()); }

    // The numbers of the body rows of a part, from their first cell's text.
    static QList<int> BodyRows(const Report::TableView* part)
    {
        QList<int> rows;
        for (const Report::IView* row : part->GetBodyView()->GetChilds()) {
            const QString text = row->GetDocNode().GetText();
            rows << text.mid(1, text.indexOf(QLatin1Char('c')) - 1).toInt();
        }
        return rows;
    }

    Report::DocumentNode document;
    Report::TableNode* table = nullptr;
    Report::CssStyleSheet sheet;
    Report::VirtualNodeView root { QStringLiteral("body"), &sheet, nullptr };
    RecordingDevice device;
    Report::LayoutContext context;
    std::vector<std::unique_ptr<Report::IView>> parts;
};
