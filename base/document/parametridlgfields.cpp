#include "base/document/parametridlgfields.h"

ParametriDlgFields::Scope ParametriDlgFields::element(const char* name)
{
    open(name);
    return Scope(*this);
}

ParametriDlgFields::Scope ParametriDlgFields::notInXml()
{
    openNotInXml();
    return Scope(*this);
}

void ParametriDlgFields::field(bool& value, bool initial, const char* xml, int ncd)
{
    visit(value, initial, { xml, ncd, true, true });
}

void ParametriDlgFields::field(int& value, int initial, const char* xml, int ncd)
{
    visit(value, initial, { xml, ncd, true, true });
}

void ParametriDlgFields::field(QString& value, const QString& initial, const char* xml, int ncd)
{
    visit(value, initial, { xml, ncd, true, true });
}

void ParametriDlgFields::kept(bool& value, const char* xml, int ncd)
{
    visit(value, value, { xml, ncd, false, true });
}

void ParametriDlgFields::kept(int& value, const char* xml, int ncd)
{
    visit(value, value, { xml, ncd, false, true });
}

void ParametriDlgFields::kept(QString& value, const char* xml, int ncd)
{
    visit(value, value, { xml, ncd, false, true });
}

void ParametriDlgFields::written(int& value, const char* xml)
{
    visit(value, value, { xml, 0, false, false });
}

void ParametriDlgFields::record(ParametriDlgXML& value, const char* xml, int ncd)
{
    visitRecord(value, xml, ncd);
}

void ParametriDlgFields::xml(const XmlWriter& write, const XmlReader& read)
{
    visitXml(write, read);
}

void ParametriDlgFields::open(const char*) { }

void ParametriDlgFields::openNotInXml() { }

void ParametriDlgFields::close() { }

void ParametriDlgFields::visit(bool&, bool, const Where&) { }

void ParametriDlgFields::visit(int&, int, const Where&) { }

void ParametriDlgFields::visit(QString&, const QString&, const Where&) { }

void ParametriDlgFields::visitRecord(ParametriDlgXML&, const char*, int) { }

void ParametriDlgFields::visitXml(const XmlWriter&, const XmlReader&) { }
