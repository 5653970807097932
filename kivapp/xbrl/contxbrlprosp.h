#pragma once

#include "base/app/kivaction.h"
#include "kivapp/xbrl/xbrltemplate.h"

class KDTabDati;
class KivCartella;
class OpzioniCreaCartella;
class XbrlDocumentParam;

// The application logic of an XBRL statement document: its taxonomy loader
// and its seven tables, each null while the document lacks it. GUI thread.
class ContXbrlProsp : public KivAction
{
    Q_OBJECT

public:
    ContXbrlProsp(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    ~ContXbrlProsp() override;

    // Empties the loaded tables and the loader, then loads the entry schemas
    // of `param`; downloads may still be pending when it returns.
    void LoadTaxonomy(XbrlDocumentParam& param);
    // Empties Concepts, Calculation, Presentation, Dimension and Info
    // (Mapping and ScriptParam keep their rows) and the loader.
    void Clear();
    // The four language rows of the Info table, when there is one.
    void AddRowsInfo();

    XbrlTemplate xbrlTemplate;
    KDTabDati* tabConcepts = nullptr;
    KDTabDati* tabCalculation = nullptr;
    KDTabDati* tabPresentation = nullptr;
    KDTabDati* tabDimension = nullptr;
    KDTabDati* tabMapping = nullptr;
    KDTabDati* tabInfo = nullptr;
    KDTabDati* tabScriptParam = nullptr;
};
