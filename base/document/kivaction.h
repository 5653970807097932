#pragma once

#include "base/tables/itableengine.h"
#include "base/values/tabdatiposition.h"

#include <QObject>
#include <QString>

class CartellaAppDes;
class ContCampo;
class CmdExecute_param;
class ConvertToBase;
class IPreferiti;
class HashCalcola;
class InfoMessages;
class KDTabDati;
class KivCartella;
class KivPairModel;
class ListaContCampo;
class OpzioniCreaCartella;
class RiassuntoIva_Parametri;
class RigaList;
class SmartFillAttribute;
class StruEseguiMacro;
class StructFaiStatistica;
class TextDef;
class TipoRiga;

// Base of the application logic of a document type, bound to its document
// for the document's whole life. The document owns it; documents live on the
// GUI thread, so does this. The virtual hooks are the only way the document,
// its tables and commands reach the engine; each default is the answer of a
// document type with no logic of its own.
class KivAction : public QObject, public ITableEngine
{
    Q_OBJECT

public:
    // The options are for the derived types.
    KivAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    KivCartella* GetCartella() const { return cartella; }

    virtual void AggiungiFunzionalita_FunzioniDisponibili(ListaContCampo& lista);
    virtual bool AggiungiFunzionalita_Esegui(QString id);
    // CompletaRiga on every row, first to last.
    virtual void CompletaRigaList(int nrTabella, RigaList& righe);
    virtual void CompletaRiga(int nrTabella, TipoRiga& riga);
    virtual void CopiaDatiBase(KivCartella* altra, int opzione);
    // Creates the tables of a new document; the base creates none.
    virtual bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni);
    virtual void ChangeNotifyAfterCommand(bool ricalcola);
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    // False refuses the write.
    bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) override;
    // Whole-row notifications reach the cell hooks with column -1.
    bool ChangeNotifyRigaAfter(
        int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source) override;
    bool ChangeNotifyRigaBefore(
        int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source) override;
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    // False refuses the value.
    bool ChangeNotifyTestValore_Verifica(
        const TabDatiPosition& posizione, QString& valore) override;
    // An error set in the parameters stops the generic execution of the command.
    virtual void CmdExecuteBefore(CmdExecute_param& param);
    virtual bool ColonnaProtetta(const TabDatiPosition& posizione, TextDef& messaggio);
    // A new, unsaved document of the given type holding this document's
    // data, after the user confirmed the new-document dialog; null when the
    // user cancels or it cannot be created. Engines convert their own types.
    virtual KivCartella* ConvertiInNuova(CartellaAppDes& tipo);
    virtual bool CancellaDati(bool cancella1, bool cancella2, bool cancella3);
    // The engine's sections of the file information.
    virtual void FaiStatistica(StructFaiStatistica& info);
    virtual void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione);
    // Runs a command on the current cell; the base knows none.
    virtual bool EseguiMacro(StruEseguiMacro& macro);
    virtual bool EseguiMacroEnabled(StruEseguiMacro& macro);
    // Completes options taken from the document; the base adds nothing.
    virtual void GetOpzioniCreazione(OpzioniCreaCartella& opzioni) const;
    virtual int GetTipoContenutoCampoDati(int nrTabella, int nrCampo);
    // Sets only a missing separator, to ":".
    virtual void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo);
    virtual void GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
        int posizioneCursore, bool filtra, KivPairModel& model);
    // The yes and no texts of the active language, as keys only.
    virtual void GetSmartFills_Bool(KivPairModel& model);
    virtual void HashAddData(HashCalcola& hash);
    // Names the rows of the file-information table; engines handle their own
    // tables and fall back to this.
    bool IndexGet(
        KDTabDati* tabella, TipoRiga& riga, const QString& prefisso, QString& testo) override;
    // True adds the row as it stands.
    bool MergeDatiAddRiga(KDTabDati& tabella, TipoRiga& riga) override;
    virtual bool MergeDatiNotifyEndMerge(KivCartella* altra);
    // The VAT summary table of the accounting statements; null in the base.
    virtual KDTabDati* FaiRiassuntoIva(const RiassuntoIva_Parametri& param);
    virtual void RicalcolaSemplice();
    virtual void RicalcolaTutto();
    // A full recalculation that keeps nothing for a report after it.
    virtual void RicalcolaTuttoSenzaParse() { RicalcolaTutto(); }
    virtual bool RigheProtette(
        const TabDatiPosition& posizione, int primaRiga, int ultimaRiga, TextDef& messaggio);
    virtual bool Rinomina_IsAvailable(const TabDatiPosition& posizione);
    virtual bool Rinomina(const TabDatiPosition& posizione, const QString& nuovoTesto);
    virtual void SetAttributeIfVersionProtetto();
    // The round type of the document's amounts; no notification.
    virtual void SetRoundingType(int tipo);
    virtual void SysKey_SetVaribiliConValoriSysKey();
    virtual void SysKey_SetSysKeyConValoriVariabili();
    // The program version the engine's data require; empty for any.
    virtual QString VersionCompatibility();
    virtual bool VerifyCompatibility(bool avvisa);
    // Whether a document read from a file has all it needs; the base answers false.
    virtual bool VerifyLettoTuttoDaFile();
    virtual void VerifyLettoTutto_AggiornaValori();

    // Documents of older storage versions: the storage readers do what every
    // document needs and ask the engine for the rest. The defaults are the
    // answers of a type without accounting data.
    // Version 400, after the base columns were renumbered.
    virtual void AggiornaVersion400_CambiaNcd();
    // The engine's values from the old system keys and the old base-data
    // records 10 to 19 (index 0 to 9), before the document writes its keys.
    virtual void AggiornaVersion400_SetVaribiliConValoriSysKey(
        const RigaList& vecchie, const ContCampo* campi);
    // Tables the engine's kind reshapes before the template is made.
    virtual void AggiornaVersion400_Tabelle();
    // The rest of the upgrade after a template of the same type without
    // tables; false when the document lacks what the upgrade needs.
    virtual bool AggiornaVersion400_ConModello(KivCartella* modello);
    // Version 300, this engine being the new document's: what the read
    // document needs before its tables are merged in (false for a missing
    // table), then what the new one needs after.
    virtual bool ConvertiVersione300_Prima(KivCartella* letta, const ContCampo* campi);
    virtual void ConvertiVersione300_Dopo();
    // Version 2: the read document's tables into this engine's new ones,
    // through the maps of the old field numbers; false when not converted.
    virtual bool ConvertiVersione2(KivCartella* letta, const ContCampo& applicazione);

    // Services every engine inherits. The batch command "export" of the
    // whole document: false for an unknown format, a file name stored in
    // the document that leads outside its folder, or a failed export, which
    // leaves an existing file as it was.
    virtual bool ArchiviaParam(CmdExecute_param& param);
    // The favourites of the export to a format, the extract and sort
    // commands of a favourites id, and the address labels.
    IPreferiti Archivia_Preferiti(int formato) const;
    IPreferiti EstraiRighe_Preferiti(const QString& id) const;
    IPreferiti OrdinaRighe_Preferiti(const QString& id) const;
    IPreferiti Etichette_Preferiti() const;
    IPreferiti EtichetteFormati_Preferiti() const;
    // Engines answer their own ids first; an unknown id gives an empty object.
    virtual IPreferiti PreferitiGetParam(const QString& id);

protected:
    // The steps of the batch export that follow the choice of the exporter:
    // its options from the command (and the saved default with
    // "export_use_param"), the output file, written aside and put in place
    // only when complete, then opened on the desktop when the saved options
    // ask for it.
    bool exportWithCommand(CmdExecute_param& param, ConvertToBase& esportazione);
    // The message of a format the batch export does not know.
    void reportUnknownFormat(const QString& nome);

private:
    KivCartella* const cartella;
};
