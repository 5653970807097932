// One division of a report document laid out as a block below a "body"
// root, on a recording device with images, for tests of blocks and the flow.
// Images are inline here, as report writers style them.
#pragma once

#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/imagenode.h"
#include "report/document/sectionnode.h"
#include "report/layout/layoutcontext.h"
#include "report/views/blockview.h"
#include "report/views/virtualnodeview.h"
#include "tests/report/devices/imagedevice.h"

#include <memory>

struct BlockFixture
{
    explicit BlockFixture(const QString& rules = QString())
    {
        // No border takes room unless the test gives it a width.
        sheet.Parse(QStringLiteral("img { display: inline } * { border-width: 0 } ") + rules);
        box = document.AddSection(QStringLiteral("box"));
    }

    Report::ImageNode* AddImage(const QString& size, const QString& classes = QString())
    {
        auto* image = new Report::ImageNode(size, classes);
        box->AddChild(image);
        return image;
    }

    Report::SectionNode* AddDivision(const QString& classes, Report::INode* parent = nullptr)
    {
        auto* division = new Report::SectionNode(classes);
        (parent ? parent : box)->AddChild(division);
        return division;
    }

    // Lays the division out anew; the continuation, if any, is kept.
    Report::IView* Layout(const QSizeF& available, int flags = 0)
    {
        continuation.reset();
        block = std::make_unique<Report::BlockView>(*box, &sheet, &root);
        continuation.reset(block->Layout(device, context, available, state, flags));
        return continuation.get();
    }

    QList<QPointF> Positions() const
    {
        QList<QPointF> positions;
        for (const Report::IView* child : block->GetChilds())
            positions << child->GetPos();
        return positions;
    }

    Report::DocumentNode document;
    Report::SectionNode* box = nullptr;
    Report::CssStyleSheet sheet;
    Report::VirtualNodeView root { QStringLiteral("body"), &sheet, nullptr };
    ImageDevice device;
    Report::LayoutContext context;
    int state = 0;
    std::unique_ptr<Report::BlockView> block;
    std::unique_ptr<Report::IView> continuation;
};
