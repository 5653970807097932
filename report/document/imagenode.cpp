/*
 * Stores the image's URL as text and passes a given size on to the inline style. Mind the argument
 * order: two strings are URL and classes, three are URL, width and height.
 */
#include "report/document/imagenode.h"

#include "report/css/cssattr.h"

namespace Report {

const QString& ImageNode::tag()
{
    static const QString name = QStringLiteral("img");
    return name;
}

ImageNode::ImageNode(const QString& url)
    : text(url)
{
}

ImageNode::ImageNode(const QString& url, const QString& classes)
    : BaseNode(classes)
    , text(url)
{
}

ImageNode::ImageNode(const QString& url, const QString& width, const QString& height)
    : text(url)
{
    // Creates the inline style even when both lengths are empty.
    SetSize(width, height);
}

ImageNode::ImageNode(
    const QString& url, const QString& width, const QString& height, const QString& classes)
    : BaseNode(classes)
    , text(url)
{
    SetSize(width, height);
}

void ImageNode::SetSize(const QString& width, const QString& height)
{
    SetStyleAttribute(CssAttr::AttrWidth, width);
    SetStyleAttribute(CssAttr::AttrHeight, height);
}

} // namespace Report
