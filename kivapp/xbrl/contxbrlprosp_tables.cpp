// The seven tables of an XBRL statement document: their columns, the
// creation of a new document's tables and their binding after reading.
#include "kivapp/xbrl/contxbrlprosp.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/xbrltext.h"
#include "kivapp/xbrl/xbrlconst.h"

#include <initializer_list>

namespace {

// The kinds of column used below; definizione turns each into a field definition. NumeroMinimoZero
// is a number with a lower limit of 0, used for levels and orders.
enum Tipo { Testo, Numero, NumeroMinimoZero, VeroFalso };

// One column of a view. The position in a list of these decides where the column goes, not the
// field number: in Concepts, field 1120 comes before field 1030.
struct Colonna
{
    XbrlText::TextId testo;
    // Rows are filled under this number, as AddRowsScriptParam does with 3000, 3010 and 3030, so a
    // number changed in a column list must be changed there too.
    int ncd;
    Tipo tipo;
    // Handed to TipoColonna as it stands; the VeroFalso columns all give 0.
    int larghezza;
};

// Maps a column kind to its field definition. The switch names all four kinds and has no default,
// so a compiler that warns about unhandled enumerators points here when a kind is added. Testo
// breaks out to the last return, which also serves as the fallback.
TipoDefCampo definizione(Tipo tipo)
{
    switch (tipo) {
    case Numero:
        return TipoDefCampo(TVC_NUMERO);
    case NumeroMinimoZero: {
        TipoDefCampo def(TVC_NUMERO);
        def.SetValMin(QStringLiteral("0"));
        return def;
    }
    case VeroFalso:
        return TipoDefCampo(TVC_BOOL);
    case Testo:
        break;
    }
    return TipoDefCampo(TVC_TESTO);
}

// The program's publisher, written into the default script header.
QString publisher()
{
    return QStringLiteral("Kivara");
}

} // namespace

namespace {

// Builds the view that each CreateFields method returns: the base columns of AppExtention first,
// then one column for each entry, in list order. The view name and the column titles are made for
// the document's current language. The document is used unchecked, so it must not be null.
ColonnaList vistaBase(KivCartella* cartella, std::initializer_list<Colonna> colonne)
{
    const DatiBaseCartella& datiBase = cartella->GetDatiBase();
    const LangModule* lingua = cartella->LangCurrent();
    ColonnaList lista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    for (const Colonna& c : colonne) {
        TipoColonna colonna(TipoNomeCampoCrea(XbrlText(c.testo, -1), lingua), c.ncd,
            definizione(c.tipo), c.larghezza);
        // Set before the append, so the flag is in place even if the list stores a copy.
        colonna.SetDiSistema(true);
        lista.append(colonna);
    }
    return lista;
}

} // namespace

// Field 1000 is also the key column set by CreateUnitConcepts. The four label columns, 1090 to
// 1120, match in number the four LANGCOL rows that AddRowsInfo writes.
ColonnaList ContXbrlProsp::CreateFieldsConcepts()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_CONCEPTS_ID, 1000, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_NAME, 1010, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_PREFIXEDNAME, 1020, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_LABEL_LANG1, 1090, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_LABEL_LANG2, 1100, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_LABEL_LANG3, 1110, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_LABEL_LANG4, 1120, Testo, 600 },
            { XbrlText::CD_XBRL_CONCEPTS_ABSTRACT, 1030, VeroFalso, 0 },
            { XbrlText::CD_XBRL_CONCEPTS_NILLABLE, 1050, VeroFalso, 0 },
            { XbrlText::CD_XBRL_CONCEPTS_SUBSTITUTIONGROUP, 1070, Testo, 300 },
            { XbrlText::CD_XBRL_CONCEPTS_TYPE, 1080, Testo, 300 },
            { XbrlText::CD_XBRL_CONCEPTS_PERIODTYPE, 1060, Testo, 300 },
            { XbrlText::CD_XBRL_CONCEPTS_BALANCE, 1040, Testo, 300 },
        });
}

// Fields 1010, 1012 and 1014 also appear in Presentation and Dimension; the fields of this table
// alone lie between 2040 and 2100. Weight is the one number without a lower limit, because a
// calculation weight may be negative, such as -1 for a child that is subtracted.
ColonnaList ContXbrlProsp::CreateFieldsCalculation()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_CALCULATION_GROUP, 1010, Testo, 600 },
            { XbrlText::CD_XBRL_CALCULATION_DES, 1012, Testo, 600 },
            { XbrlText::CD_XBRL_CALCULATION_GR0, 1014, Testo, 600 },
            { XbrlText::CD_XBRL_CALCULATION_LEVEL, 2090, NumeroMinimoZero, 100 },
            { XbrlText::CD_XBRL_CALCULATION_ORDER, 2040, NumeroMinimoZero, 100 },
            { XbrlText::CD_XBRL_CALCULATION_WEIGHT, 2050, Numero, 100 },
            { XbrlText::CD_XBRL_CALCULATION_BALANCE, 2060, Testo, 300 },
            { XbrlText::CD_XBRL_CALCULATION_GRPATH, 2070, Testo, 600 },
            { XbrlText::CD_XBRL_CALCULATION_INTERNAL_SORT, 2080, Testo, 600 },
            { XbrlText::CD_XBRL_CALCULATION_GROUP_HASCHILDREN, 2100, VeroFalso, 0 },
        });
}

// The fields of this table alone lie between 1540 and 1600. Field 1545 stands before 1014, so the
// list must not be sorted by number without accepting a new column order.
ColonnaList ContXbrlProsp::CreateFieldsPresentation()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_PRESENTATION_GROUP, 1010, Testo, 600 },
            { XbrlText::CD_XBRL_PRESENTATION_DES, 1012, Testo, 600 },
            { XbrlText::CD_XBRL_PRESENTATION_PREFERREDLABEL, 1545, Testo, 300 },
            { XbrlText::CD_XBRL_PRESENTATION_GR0, 1014, Testo, 600 },
            { XbrlText::CD_XBRL_PRESENTATION_LEVEL, 1590, NumeroMinimoZero, 100 },
            { XbrlText::CD_XBRL_PRESENTATION_ORDER, 1540, NumeroMinimoZero, 100 },
            { XbrlText::CD_XBRL_PRESENTATION_TYPE, 1550, Testo, 300 },
            { XbrlText::CD_XBRL_PRESENTATION_REFERENCES, 1560, Testo, 300 },
            { XbrlText::CD_XBRL_PRESENTATION_GRPATH, 1570, Testo, 600 },
            { XbrlText::CD_XBRL_PRESENTATION_INTERNAL_SORT, 1580, Testo, 600 },
            { XbrlText::CD_XBRL_PRESENTATION_GROUP_HASCHILDREN, 1600, VeroFalso, 0 },
        });
}

// The fields of this table alone lie between 2500 and 2580. Closed and usable are boolean columns
// here, while DefinitionArc holds both as the text written in the linkbase.
ColonnaList ContXbrlProsp::CreateFieldsDimension()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_DIMENSION_GROUP, 1010, Testo, 600 },
            { XbrlText::CD_XBRL_DIMENSION_DES, 1012, Testo, 600 },
            { XbrlText::CD_XBRL_DIMENSION_GR0, 1014, Testo, 600 },
            { XbrlText::CD_XBRL_DIMENSION_LEVEL, 2570, NumeroMinimoZero, 100 },
            { XbrlText::CD_XBRL_DIMENSION_ORDER, 2500, NumeroMinimoZero, 100 },
            { XbrlText::CD_XBRL_DIMENSION_ARCROLE, 2510, Testo, 600 },
            { XbrlText::CD_XBRL_DIMENSION_CONTEXT, 2520, Testo, 300 },
            { XbrlText::CD_XBRL_DIMENSION_CLOSED, 2530, VeroFalso, 0 },
            { XbrlText::CD_XBRL_DIMENSION_USABLE, 2540, VeroFalso, 0 },
            { XbrlText::CD_XBRL_DIMENSION_GRPATH, 2550, Testo, 600 },
            { XbrlText::CD_XBRL_DIMENSION_INTERNAL_SORT, 2560, Testo, 600 },
            { XbrlText::CD_XBRL_DIMENSION_GROUP_HASCHILDREN, 2580, VeroFalso, 0 },
        });
}

ColonnaList ContXbrlProsp::CreateFieldsMapping()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_MAPPING_ACCOUNT_ID, 2720, Testo, 200 },
            { XbrlText::CD_XBRL_MAPPING_ACCOUNT_ID_LAST, 2721, Testo, 200 },
            { XbrlText::CD_XBRL_MAPPING_ACCOUNT_DES, 2730, Testo, 600 },
            { XbrlText::CD_XBRL_MAPPING_ELEMENT_ID, 2740, Testo, 600 },
        });
}

// Fields 3100 and 3110 are repeated as NcdInfoKey1 and NcdInfoKey2 beside AddRowsInfo. The numbers
// must agree, or that method fills fields for which this view has no column.
ColonnaList ContXbrlProsp::CreateFieldsInfo()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_INFO_KEY1, 3100, Testo, 300 },
            { XbrlText::CD_XBRL_INFO_KEY2, 3110, Testo, 300 },
            { XbrlText::CD_XBRL_INFO_KEY3, 3120, Testo, 300 },
            { XbrlText::CD_XBRL_INFO_VALUE, 3130, Testo, 300 },
        });
}

// The default rows fill 3000, 3010 and 3030; the third key, 3020, is left unset by them.
ColonnaList ContXbrlProsp::CreateFieldsScriptParam()
{
    return vistaBase(GetCartella(),
        {
            { XbrlText::CD_XBRL_SCRIPTPARAM_KEY1, 3000, Testo, 300 },
            { XbrlText::CD_XBRL_SCRIPTPARAM_KEY2, 3010, Testo, 300 },
            { XbrlText::CD_XBRL_SCRIPTPARAM_KEY3, 3020, Testo, 300 },
            { XbrlText::CD_XBRL_SCRIPTPARAM_VALUE, 3030, Testo, 300 },
        });
}

// The common part of the seven CreateUnit methods. The key, ncdChiave, must be the field number of
// a column in the view. The view comes by value, so numbering it here does not change the caller's
// list. The caller is responsible for the new table until a document accepts it.
KDTabDati* ContXbrlProsp::createUnit(int id, const TextDef& nome, int ncdChiave, ColonnaList vista)
{
    auto* tabella = new KDTabDati(GetCartella(), id);
    tabella->SetName(TipoNomeCampoCrea(nome, GetCartella()->LangCurrent()));
    tabella->NrCampoChiaveSet(ncdChiave);
    tabella->RigaAppend();
    // The view gets its number before it is handed to the table, and the default view set below
    // must name the same number, 1.
    vista.SetNrVista(1);
    tabella->GetVisteList().SetVista(vista);
    tabella->SetSalvaConRighe(true);
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->SetVisibile(true);
    return tabella;
}

// The id 100 is written in three places that must agree: here, in VerifyLettoTuttoDaFile, which
// finds the table of a read document by it, and in the constructor, which passes it to
// SetTabellaIniziale.
KDTabDati* ContXbrlProsp::CreateUnitConcepts()
{
    return createUnit(
        100, XbrlText(XbrlText::XBRL_CONCEPTS_NOMETAB, -1), 1000, CreateFieldsConcepts());
}

// Calculation, Presentation and Dimension share the key field 1010 and differ by their ids 140,
// 120 and 160. The ids do not follow the order in which the tables are created.
KDTabDati* ContXbrlProsp::CreateUnitCalculation()
{
    return createUnit(
        140, XbrlText(XbrlText::XBRL_CALCULATION_NOMETAB, -1), 1010, CreateFieldsCalculation());
}

KDTabDati* ContXbrlProsp::CreateUnitPresentation()
{
    return createUnit(
        120, XbrlText(XbrlText::XBRL_PRESENTATION_NOMETAB, -1), 1010, CreateFieldsPresentation());
}

KDTabDati* ContXbrlProsp::CreateUnitDimension()
{
    return createUnit(
        160, XbrlText(XbrlText::XBRL_DIMENSION_NOMETAB, -1), 1010, CreateFieldsDimension());
}

KDTabDati* ContXbrlProsp::CreateUnitMapping()
{
    return createUnit(
        180, XbrlText(XbrlText::XBRL_MAPPING_NOMETAB, -1), 2720, CreateFieldsMapping());
}

// The key column holds the same text, TAXONOMY, in the four rows of AddRowsInfo, so a key value
// does not single out a row.
KDTabDati* ContXbrlProsp::CreateUnitInfo()
{
    return createUnit(190, XbrlText(XbrlText::XBRL_INFO_NOMETAB, -1), 3100, CreateFieldsInfo());
}

// As in Info, key values repeat: twelve of the default rows have SCRIPT_PROPERTIES in field 3000.
KDTabDati* ContXbrlProsp::CreateUnitScriptParam()
{
    return createUnit(
        200, XbrlText(XbrlText::XBRL_SCRIPTPARAM_NOMETAB, -1), 3000, CreateFieldsScriptParam());
}

// Creates the tables one after the other and offers each to the document. A refused table neither
// stops the loop nor changes the result, so a member can be null although true is returned; users
// of the members must test them. The options are not used.
bool ContXbrlProsp::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    const struct
    {
        // Pointers to members let one loop serve all the tables. A further table needs an entry
        // here and one with its id in VerifyLettoTuttoDaFile.
        KDTabDati* ContXbrlProsp::*membro;
        KDTabDati* (ContXbrlProsp::*crea)();
    } tabelle[] = {
        { &ContXbrlProsp::tabConcepts, &ContXbrlProsp::CreateUnitConcepts },
        { &ContXbrlProsp::tabCalculation, &ContXbrlProsp::CreateUnitCalculation },
        { &ContXbrlProsp::tabPresentation, &ContXbrlProsp::CreateUnitPresentation },
        { &ContXbrlProsp::tabDimension, &ContXbrlProsp::CreateUnitDimension },
        { &ContXbrlProsp::tabMapping, &ContXbrlProsp::CreateUnitMapping },
        { &ContXbrlProsp::tabInfo, &ContXbrlProsp::CreateUnitInfo },
        { &ContXbrlProsp::tabScriptParam, &ContXbrlProsp::CreateUnitScriptParam },
    };
    for (const auto& t : tabelle) {
        KDTabDati* tabella = (this->*t.crea)();
        // A refused table still belongs to this method and is deleted here. Its member is set to
        // null so that it does not keep an earlier value.
        if (!cartella->AddKivDataUnit(tabella)) {
            delete tabella;
            this->*t.membro = nullptr;
            continue;
        }
        this->*t.membro = tabella;
    }
    // Must follow the loop, since it writes through tabScriptParam. If that table was refused, the
    // call does nothing.
    AddRowsScriptParam();
    return true;
}

// Binds the members by table id and stops at the first one missing. For example, without table 120
// the members for 100 and 140 are bound, tabPresentation becomes null and the four after it keep
// their former values.
bool ContXbrlProsp::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    // The ids are those given by the CreateUnit methods; one that differs would make the check
    // fail for documents created here.
    const struct
    {
        int id;
        KDTabDati* ContXbrlProsp::*membro;
    } tabelle[] = {
        { 100, &ContXbrlProsp::tabConcepts },
        { 140, &ContXbrlProsp::tabCalculation },
        { 120, &ContXbrlProsp::tabPresentation },
        { 160, &ContXbrlProsp::tabDimension },
        { 180, &ContXbrlProsp::tabMapping },
        { 190, &ContXbrlProsp::tabInfo },
        { 200, &ContXbrlProsp::tabScriptParam },
    };
    for (const auto& t : tabelle) {
        this->*t.membro = cartella->GetTabDati(t.id);
        if (!(this->*t.membro))
            return false;
    }
    return true;
}

// Called for a new document, but usable at any later time as a return to the defaults: parameters
// edited meanwhile are lost.
void ContXbrlProsp::AddRowsScriptParam()
{
    // Covers a missing table as well as a missing row list, before anything is deleted.
    RigaList* righe = tabScriptParam ? tabScriptParam->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe)
        return;
    const QString properties = QStringLiteral("SCRIPT_PROPERTIES");
    const QString file = QStringLiteral("SCRIPT_FILE");
    // The 28 default rows, in the order in which they are added. The first key alone does not
    // identify a row: SCRIPT_FILE occurs six times and LABEL_LANG twice, the latter with the other
    // fields empty too.
    const struct
    {
        QString key1;
        QString key2;
        QString value;
    } predefinite[] = {
        { properties, QStringLiteral("ID"), QStringLiteral("ch.kivara.script.filename") },
        { properties, QStringLiteral("DOCTYPE"), QStringLiteral("*.*") },
        { properties, QStringLiteral("DOCPROPERTIES"), QString() },
        { properties, QStringLiteral("PUBDATE"), QString() },
        { properties, QStringLiteral("PUBLISHER"), publisher() },
        { properties, QStringLiteral("DESCRIPTION"), QStringLiteral("Xbrl Instance Creation") },
        { properties, QStringLiteral("TASK"), QStringLiteral("export.file") },
        { properties, QStringLiteral("EXPORTFILENAME"), QStringLiteral("xbrl_instance_<Date>") },
        { properties, QStringLiteral("EXPORTFILETYPE"), QStringLiteral("xml") },
        { properties, QStringLiteral("INPUTDATASOURCE"), QStringLiteral("none") },
        { properties, QStringLiteral("INPUTENCODING"), QStringLiteral("utf-8") },
        { properties, QStringLiteral("TIMEOUT"), QStringLiteral("-1") },
        { QStringLiteral("SCRIPT_LICENSE"), QString(), QStringLiteral("license.txt") },
        { file, QString(), QStringLiteral("exec.js") },
        { file, QString(), QStringLiteral("initparam.js") },
        { file, QString(), QStringLiteral("getaccountingdata.js") },
        { file, QString(), QStringLiteral("createinstance.js") },
        { file, QString(), QStringLiteral("errors.js") },
        { file, QString(), QStringLiteral("xml.js") },
        { QStringLiteral("UI_FILE"), QString(), QString() },
        { QStringLiteral("CALCULATION_ROLE"), QString(), QString() },
        { QStringLiteral("LABEL_LANG"), QString(), QString() },
        { QStringLiteral("LABEL_LANG"), QString(), QString() },
        { QStringLiteral("INSTANCE_NAMESPACE"), QStringLiteral("xmlns:iso4217"),
            XbrlConst::iso4217() },
        { QStringLiteral("TAXONOMY_URL"), QString(), QString() },
        { QStringLiteral("VARIABLE_NETINCOMELOSS"), QString(), QString() },
        { QStringLiteral("VARIABLE_ASSETS"), QString(), QString() },
        { QStringLiteral("VARIABLE_LIABILITIES"), QString(), QString() },
    };
    // Also removes the empty row that createUnit appended, so that a new table starts with the
    // defaults alone.
    righe->EveryDelete();
    for (const auto& p : predefinite) {
        // A fresh row for each entry, so no field carries over from the one before.
        TipoRiga riga;
        riga.CampoDatiSet(3000, p.key1);
        riga.CampoDatiSet(3010, p.key2);
        riga.CampoDatiSet(3030, p.value);
        righe->AddRiga(riga, true);
    }
}
