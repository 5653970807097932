#include "kivapp/filtri/core/reportstyleobject.h"

#include "report/css/cssstyle.h"

ReportStyleObject::ReportStyleObject(Report::CssStyle* style, QObject* parent)
    : m_style(style)
{
    // Made by a formula on the thread it is evaluated on, it still belongs
    // to the engine, which deletes it.
    if (parent && parent->thread() != thread())
        moveToThread(parent->thread());
    setParent(parent);
}

void ReportStyleObject::setAttribute(const QString& attr_id, const QString& attr_value)
{
    if (m_style)
        m_style->SetAttribute(attr_id, attr_value);
}

void ReportStyleObject::setAttributes(const QString& attributes)
{
    if (m_style)
        m_style->ParseAttributes(&attributes);
}
