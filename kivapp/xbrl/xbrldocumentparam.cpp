/*
 * Declares the six schema texts inside their own element and then lets the base class declare its
 * fields.
 */
#include "kivapp/xbrl/xbrldocumentparam.h"

#include "base/document/parametridlgfields.h"

XbrlDocumentParam::XbrlDocumentParam()
{
    InitValues();
}

void XbrlDocumentParam::declareFields(ParametriDlgFields& c)
{
    // Held in a named local to the end of the function, so it is still alive during the base
    // class's call.
    const auto elemento = c.element("XbrlDocumentParam");
    c.kept(schema_path, "schema_path");
    c.kept(schema_prefix, "schema_prefix");
    c.kept(schema_namespace, "schema_namespace");
    c.kept(schema2_path, "schema2_path");
    c.kept(schema2_prefix, "schema2_prefix");
    c.kept(schema2_namespace, "schema2_namespace");
    ParametriDlgXML::declareFields(c);
}
