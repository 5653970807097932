// The headings "h1" to "h6": paragraphs with a tag of their own.
#pragma once

#include "report/document/paragraphnode.h"

namespace Report {

template <int Level> class HeadingNode : public ParagraphNode
{
    static_assert(Level >= 1 && Level <= 6, "headings go from h1 to h6");

public:
    static const QString& tag()
    {
        static const QString name = QLatin1Char('h') + QString::number(Level);
        return name;
    }

    HeadingNode() = default;

    const QString& GetTag() const override { return tag(); }
};

using Heading1Node = HeadingNode<1>;
using Heading2Node = HeadingNode<2>;
using Heading3Node = HeadingNode<3>;
using Heading4Node = HeadingNode<4>;
using Heading5Node = HeadingNode<5>;
using Heading6Node = HeadingNode<6>;

} // namespace Report
