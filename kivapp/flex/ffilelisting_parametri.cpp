/*
 * Starts the listing parameters through InitValues and declares baseDirectory, ahead of the
 * inherited fields, under its own element.
 */
#include "kivapp/flex/ffilelisting_parametri.h"

#include "base/document/parametridlgfields.h"

FFileListing_Parametri::FFileListing_Parametri()
{
    InitValues();
}

void FFileListing_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("FFileListing_Parametri");
    c.kept(baseDirectory, "baseDirectory");
    ParametriDlgXML::declareFields(c);
}
