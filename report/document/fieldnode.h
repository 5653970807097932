// A value the layout fills in per page ("field"), named by one of the
// DocumentFields names; its text is the name.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class FieldNode : public BaseNode
{
public:
    static const QString& tag();

    explicit FieldNode(const QString& field);
    FieldNode(const QString& field, const QString& classes);

    const QString& GetTag() const override { return tag(); }
    QString GetText() const override { return text; }

    void SetText(const QString& field) { text = field; }

private:
    QString text;
};

} // namespace Report
