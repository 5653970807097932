#pragma once

#include "kivapp/contbase/import/cd_importa.h"
#include "kivapp/contbase/parametri/param_importatutto.h"

#include <QMap>
#include <QString>

class ContBase;
class KDTabDati;
class KivPairModel;
class RigaList;
class TipoRiga;

// Another accounting file of the same type merged whole into the open one:
// its transactions, recurring transactions and budget rows appended, the
// amounts of its accounts and categories and the rates of matching rate
// rows taken over, optionally its period and header texts. Account,
// category and cost-centre references are renumbered through a column of
// matches kept in either file. One undo step, then a recalculation, or a
// recheck mark when accounts could not be matched. The options are kept
// per source file. GUI thread only.
class ContaImportaTuttoConverti : public CD_Importa
{
public:
    // Loads the options stored for this source file.
    ContaImportaTuttoConverti(ContBase* engine, const QString& fileName);

    // True when the merge ran; false when the source cannot be opened, is
    // of another type or is this very document, the dialog is cancelled or
    // protected rows stand in the way. Nothing changes then.
    bool Importa(bool showDialog);
    bool Converti(ContBase* source);
    // Protected rows in the tables whose amounts would be replaced, each
    // table reported.
    bool DatiProtetti();
    void Converti_DatiBase(ContBase* source);
    void Converti_Movimenti(KDTabDati* source, KDTabDati* destination, bool recurring);
    void Converti_TabConti(KDTabDati* source, KDTabDati* destination, bool& problems);
    void Converti_TabCambi(KDTabDati* source, KDTabDati* destination);
    void Converti_VerificaDifferenze(ContBase* source);

    // The Text columns of the table that may hold matches: the key is the
    // XML name, the value the description followed by "[name]"; a name
    // already listed is skipped.
    static void CreaListaColonnePerAlias(KDTabDati* table, KivPairModel& list);
    // Matches kept in the source: each account row names its destination.
    void FillMap_ConversionInfoInSource(const RigaList& rows, int column);
    // Matches kept in the destination: each account row lists, separated by
    // ';', the source accounts that become it.
    void FillMap_ConversionInfoInDestination(const RigaList& rows, int column);
    // An account reference of a transaction, part by part (the segments).
    void Converti_Movimenti_ConvertiConto(
        TipoRiga& row, int column, QMap<QString, QString>& map) const;
    // A cost-centre reference of Cc1, Cc2 or Cc3, its sign kept.
    void Converti_Movimenti_ConvertiCC(
        TipoRiga& row, int column, QMap<QString, QString>& map) const;

    // Section of the destination's system keys holding the options.
    static QString SysKeySection();
    // The key of the options of a source file, by its path relative to the
    // destination's folder.
    QString SysKeyKey() const;
    // The options of the source file as stored, or the defaults.
    void LeggiParametri();
    void SalvaParametri() const;

    int accountsConversionColumn = 0;
    int categoriesConversionColumn = 0;
    // Keys in capitals: references are compared in capitals on both sides.
    QMap<QString, QString> conversionMap;
    Param_ImportaTutto params;

private:
    // The map's value for a reference, compared in capitals.
    static QString lookUp(const QMap<QString, QString>& map, const QString& reference);
    void convertReferences(TipoRiga& row);
};
