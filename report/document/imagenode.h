// An image ("img"); its text is the path or URL. A given size is kept in the
// inline style as the "width" and "height" length texts.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class ImageNode : public BaseNode
{
public:
    static const QString& tag();

    explicit ImageNode(const QString& url);
    ImageNode(const QString& url, const QString& classes);
    ImageNode(const QString& url, const QString& width, const QString& height);
    ImageNode(
        const QString& url, const QString& width, const QString& height, const QString& classes);

    const QString& GetTag() const override { return tag(); }
    QString GetText() const override { return text; }

    void SetUrl(const QString& url) { text = url; }
    // An empty text removes that attribute; the inline style stays.
    void SetSize(const QString& width, const QString& height);

private:
    QString text;
};

} // namespace Report
