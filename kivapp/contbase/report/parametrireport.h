// The report options of one accounts-table row, read from its section code
// ("*", "#", ...) and its options text ("XA;G2;DES=Total"). Every option is
// tri-state: what the row leaves undefined is asked of the default
// parameters, and of theirs in turn, so a row overrides what its report or
// its section decides. Setters keep the options text minimal: a value equal
// to the inherited answer leaves the row's own flag out, so the row keeps
// following later changes of its defaults. Flags of other names are kept and
// written back unchanged. GUI thread only; the owner deletes the object and
// the object deletes its default parameters.
#pragma once

#include "kivapp/contbase/report/elementireport.h"
#include "kivapp/contbase/report/ielementireport.h"
#include "system/tristate.h"
#include "kivapp/contbase/report/variabileflags.h"

#include <QObject>
#include <QString>

class ParametriReport : public QObject, public IElementiReport
{
    Q_OBJECT

public:
    // Section codes.
    static constexpr const char* FLAG_SEC_H = "*";
    static constexpr const char* FLAG_SEC_H2 = "**";
    static constexpr const char* FLAG_SEC_H3 = "***";
    static constexpr const char* FLAG_SEC_N = "#";
    static constexpr const char* FLAG_SEC_X = "#X";
    // Flags of the options text.
    static constexpr const char* FLAG_NOBASE = "NOBASE";
    static constexpr const char* FLAG_XFORMAT = "XFORMAT";
    static constexpr const char* FLAG_NOXL = "NOXL";
    static constexpr const char* FLAG_XS = "XS";
    static constexpr const char* FLAG_ZS = "ZS";
    static constexpr const char* FLAG_XA = "XA";
    static constexpr const char* FLAG_ZA = "ZA";
    static constexpr const char* FLAG_XL = "XL";
    static constexpr const char* FLAG_ZL = "ZL";
    static constexpr const char* FLAG_XE = "XE";
    static constexpr const char* FLAG_ZE = "ZE";
    static constexpr const char* FLAG_XC = "XC";
    static constexpr const char* FLAG_ZC = "ZC";
    static constexpr const char* FLAG_XG = "XG";
    static constexpr const char* FLAG_ZG = "ZG";
    static constexpr const char* FLAG_XB0 = "XB0";
    static constexpr const char* FLAG_ZB0 = "ZB0";
    static constexpr const char* FLAG_XD0 = "XD0";
    static constexpr const char* FLAG_ZD0 = "ZD0";
    static constexpr const char* FLAG_XM0 = "XM0";
    static constexpr const char* FLAG_ZM0 = "ZM0";
    static constexpr const char* FLAG_PB = "PB";
    static constexpr const char* FLAG_PA = "PA";
    static constexpr const char* FLAG_PN = "PN";
    static constexpr const char* FLAG_PERC = "%";
    static constexpr const char* FLAG_SBALANCE = "VBALANCE";
    static constexpr const char* FLAG_SINCOME = "VINCOME";
    static constexpr const char* FLAG_SNOTES = "VNOTES";
    static constexpr const char* FLAG_SHEADER = "VHEADER";
    static constexpr const char* FLAG_SFIRSTP = "VFIRSTP";
    static constexpr const char* FLAG_SINVERT = "SINVERT";
    static constexpr const char* FLAG_SNOLIST = "SNOLIST";
    static constexpr const char* FLAG_DES = "DES";
    static constexpr const char* FLAG_LINVERT = "LINVERT";
    static constexpr const char* FLAG_LNINVERT = "LNINVERT";
    static constexpr const char* FLAG_G = "G";
    static constexpr const char* FLAG_GA = "GA";
    static constexpr const char* FLAG_T = "T";
    static constexpr const char* FLAG_GPB = "GPB";
    static constexpr const char* FLAG_GPI = "GPI";
    static constexpr const char* FLAG_GPE = "GP0";
    // Flags that documents may carry and that are kept as they stand.
    static constexpr const char* FLAG_XACCOUNT = "XACCOUNT";
    static constexpr const char* FLAG_XT = "XT";
    static constexpr const char* FLAG_ZT = "ZT";
    static constexpr const char* FLAG_CV = "CV";
    static constexpr const char* FLAG_VV = "VV";
    static constexpr const char* FLAG_ORDER = "ORDER";
    static constexpr const char* FLAG_CACC = "CACC";
    static constexpr const char* FLAG_CDES = "CDES";
    static constexpr const char* FLAG_COPENING = "COPENING";
    static constexpr const char* FLAG_COPENINGCUR = "COPENINGCUR";
    static constexpr const char* FLAG_CBALANCECUR = "CBALANCECUR";
    static constexpr const char* FLAG_CBALANCE = "CBALANCE";
    static constexpr const char* FLAG_CINCOME = "CINCOME";
    static constexpr const char* FLAG_CPERC = "CPERC";
    static constexpr const char* FLAG_CBALANCE_P = "CBALANCE_P";
    static constexpr const char* FLAG_CINCOME_P = "CINCOME_P";
    static constexpr const char* FLAG_CBUDGET = "CBUDGET";
    static constexpr const char* FLAG_CBUDGET_D = "CBUDGET_D";
    static constexpr const char* FLAG_CX = "CX";
    static constexpr const char* FLAG_XCACC = "XCACC";
    static constexpr const char* FLAG_XCDES = "XCDES";
    static constexpr const char* FLAG_XCOPENING = "XCOPENING";
    static constexpr const char* FLAG_XCOPENINGCUR = "XCOPENINGCUR";
    static constexpr const char* FLAG_XCBALANCECUR = "XCBALANCECUR";
    static constexpr const char* FLAG_XCBALANCE = "XCBALANCE";
    static constexpr const char* FLAG_XCINCOME = "XCINCOME";
    static constexpr const char* FLAG_XCPERC = "XCPERC";
    static constexpr const char* FLAG_XCBALANCE_P = "XCBALANCE_P";
    static constexpr const char* FLAG_XCINCOME_P = "XCINCOME_P";
    static constexpr const char* FLAG_XCBUDGET = "XCBUDGET";
    static constexpr const char* FLAG_XCBUDGET_D = "XCBUDGET_D";

    ParametriReport();
    explicit ParametriReport(const QString& opzioni);
    ParametriReport(const QString& opzioni, const QString& struttura);
    // A deep copy, default parameters included; null gives empty parameters
    // with the modified mark set.
    explicit ParametriReport(const ParametriReport* sorgente);
    // The default parameters are rebuilt from their options text alone.
    ParametriReport(const ParametriReport& other);
    ParametriReport& operator=(const ParametriReport& other);
    ~ParametriReport() override;

    // The caller owns the copy.
    virtual ParametriReport* Copy() const;

    ListaContCampo GetSezioni() override;
    ListaContCampo GetVisualizzazioni() override;
    ListaContCampo GetColonne() override;

    QString GetVariabile() const { return flags.Get(); }
    // Replaces the own options and drops the default parameters.
    void SetVariabile(const QString& opzioni);
    // As above; a non-empty default text gives new default parameters.
    void SetVariabile(const QString& opzioni, const QString& opzioniDefault);
    QString GetStruttura() const { return struttura; }
    // Reads and clears the modified mark of the own options.
    bool Modificato() { return flags.Modified(true); }

    // Created empty on first use.
    virtual ParametriReport* Default();
    const ParametriReport* Default() const { return parametriDefault; }

    virtual TriStateBool IncludiContiSaldoZero() const;
    virtual void IncludiContiSaldoZero(const TriStateBool& valore);
    virtual TriStateBool IncludiGruppiSaldoZero() const;
    virtual void IncludiGruppiSaldoZero(const TriStateBool& valore);
    virtual TriStateBool IncludiContiConMovimenti() const;
    virtual void IncludiContiConMovimenti(const TriStateBool& valore);
    virtual TriStateBool PageBreakAfter() const;
    virtual TriStateBool PageBreakBefore() const;
    virtual TriStateInt Gruppo() const;
    virtual void Gruppo(const TriStateInt& valore);
    virtual bool InizioSezione() const { return !struttura.isEmpty(); }
    virtual TriStateBool InvertiRiga() const;
    virtual void InvertiRiga(const TriStateBool& valore);
    virtual bool InvertiSezione() const;
    virtual void InvertiSezione(bool valore);
    virtual TriState<ElementiReport::Visualizzazione> Visualizzazione() const;
    virtual void Visualizzazione(const TriState<ElementiReport::Visualizzazione>& valore);
    virtual TriStateInt Sezione() const;
    virtual void Sezione(const TriStateInt& valore);
    virtual void SezioneElimina() { struttura.clear(); }

    TriStateBool EscludiSezione() const;
    void EscludiSezione(const TriStateBool& valore);
    TriStateBool EscludiConti() const;
    void EscludiConti(const TriStateBool& valore);
    TriStateBool EscludiRiga() const;
    void EscludiRiga(const TriStateBool& valore);
    TriStateBool EscludiRigheVuote() const;
    void EscludiRigheVuote(const TriStateBool& valore);
    TriStateBool EscludiFigli() const;
    void EscludiFigli(const TriStateBool& valore);
    TriStateBool EscludiGruppi() const;
    void PageBreakAfter(const TriStateBool& valore);
    void PageBreakBefore(const TriStateBool& valore);

    bool UsaValoriBase() const;
    void UsaValoriBase(bool valore);
    bool UsaFormattazioneUtente() const;
    void UsaFormattazioneUtente(bool valore);
    bool IgnoraEsclusioniRigaGruppo() const;
    void IgnoraEsclusioniRigaGruppo(bool valore);
    TriStateBool EscludiSezioneDallaLista() const;
    TriStateInt EscludiLivello() const;
    void EscludiLivello(const TriStateInt& valore);
    TriStateQString RiferimentoPercSezione() const;
    void RiferimentoPercSezione(const TriStateQString& valore);
    TriStateBool UsaComeRiferimentoPerc() const;
    TriStateQString Descrizione() const;
    void Descrizione(const TriStateQString& valore);
    TriStateBool GruppoParificatoAConto() const;
    void GruppoParificatoAConto(const TriStateBool& valore);
    // 1 to 3 for the heading codes, else the largest int.
    int LivelloSezione() const;
    TriStateInt LivelloGruppo() const;
    void LivelloGruppo(const TriStateInt& valore);
    TriStateInt LivelloTitolo() const;
    void LivelloTitolo(const TriStateInt& valore);

signals:
    void DataChanged();

protected:
    // The section kind of a code of this class: 1 to 6, undefined for none.
    static TriStateInt kindOfCode(const QString& codice);
    void setSectionCode(const QString& codice) { struttura = codice; }
    VariabileFlags& ownFlags() { return flags; }
    const VariabileFlags& ownFlags() const { return flags; }
    // Takes ownership; the previous default parameters are deleted.
    void setDefaults(ParametriReport* parametri);

private:
    using BoolGetter = TriStateBool (ParametriReport::*)() const;

    // The flag pattern shared by most options; see the source.
    TriStateBool patternGet(const char* primo, bool valorePrimo, const char* secondo, bool noxl,
        BoolGetter getter) const;
    void patternSet(const TriStateBool& valore, const char* primo, bool valorePrimo,
        const char* secondo, BoolGetter getter, bool undefinedIsFalse);
    bool flagInChain(const char* nome) const;
    TriStateInt intOption(const char* nome, TriStateInt (ParametriReport::*getter)() const) const;
    void setIntShortOption(const char* nome, const TriStateInt& valore,
        TriStateInt (ParametriReport::*getter)() const);

    VariabileFlags flags;
    ParametriReport* parametriDefault = nullptr;
    QString struttura;
};
