#pragma once

#include "base/document/kivaction.h"
#include "kivapp/xbrl/xbrltemplate.h"

class ColonnaList;
class KDTabDati;
class KivCartella;
class TextDef;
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
    // The default script parameters in place of the ScriptParam rows.
    void AddRowsScriptParam();

    // The seven tables of a new document; always true.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Binds the tables of a document read from a file; false when one of
    // the seven is missing.
    bool VerifyLettoTuttoDaFile() override;

    // Each table with its key column, one empty row and its one view
    // "Base", not yet added to the document.
    KDTabDati* CreateUnitConcepts();
    KDTabDati* CreateUnitCalculation();
    KDTabDati* CreateUnitPresentation();
    KDTabDati* CreateUnitDimension();
    KDTabDati* CreateUnitMapping();
    KDTabDati* CreateUnitInfo();
    KDTabDati* CreateUnitScriptParam();
    ColonnaList CreateFieldsConcepts();
    ColonnaList CreateFieldsCalculation();
    ColonnaList CreateFieldsPresentation();
    ColonnaList CreateFieldsDimension();
    ColonnaList CreateFieldsMapping();
    ColonnaList CreateFieldsInfo();
    ColonnaList CreateFieldsScriptParam();

    XbrlTemplate xbrlTemplate;
    KDTabDati* tabConcepts = nullptr;
    KDTabDati* tabCalculation = nullptr;
    KDTabDati* tabPresentation = nullptr;
    KDTabDati* tabDimension = nullptr;
    KDTabDati* tabMapping = nullptr;
    KDTabDati* tabInfo = nullptr;
    KDTabDati* tabScriptParam = nullptr;

private:
    KDTabDati* createUnit(int id, const TextDef& nome, int ncdChiave, ColonnaList vista);
};
