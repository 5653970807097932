/*
 * Carries the accounting base data between a DatiBaseConta object and the rows of the system-key
 * store. One list, visitKeys, names each value's section and row and hands it to a visitor:
 * Scrittore turns it into text and stores it, Lettore fetches the text and converts it back, with
 * the overload picked by the member's type. Because both directions walk the same list, a value
 * can't be saved under one name and loaded under another. The four parameter records follow the
 * list, each in a section of its own.
 */
#include "kivapp/contbase/datibaseconta.h"

#include "base/prompt/opzionicreacartella.h"
#include "base/tables/rigalist.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"

namespace {

QString baseDataKey()
{
    // Rows of existing files are found by this text, as by the section and row names below;
    // changing one makes the stored value read as missing.
    return QStringLiteral("CONTADATIBASE");
}

// The keyed values in the order in which they are written and read. The
// document type flags and Semplice are not here: the engine sets them.
template <typename Dati, typename Visitatore> void visitKeys(Dati& d, Visitatore& v)
{
    // Dati is deduced as const when writing and non-const when reading, so one list serves both. A
    // new keyed member needs one line here, and a member type without an overload needs one in
    // each visitor.
    const QString creazione = QStringLiteral("CREAZIONE");
    const QString periodo = QStringLiteral("PERIODOCONTA");
    const QString divisa = QStringLiteral("DIVISA");
    const QString valori = QStringLiteral("CONTAVALORI");
    const QString varia = QStringLiteral("VARIA");

    v(creazione, QStringLiteral("ConIndirizziInTabConti"), d.ConIndirizziInTabConti);
    v(creazione, QStringLiteral("ConCentriDiCosto"), d.ConCentriDiCosto);
    v(creazione, QStringLiteral("ConColonneDatev"), d.ConColonneDatev);
    v(creazione, QStringLiteral("ConDivisa2"), d.ConDivisa2);
    v(creazione, QStringLiteral("ConTabBudget"), d.ConTabBudget);
    v(creazione, QStringLiteral("ConContiMinuscolo"), d.ConContiMinuscolo);
    v(creazione, QStringLiteral("ConColonneQuantita"), d.ConColonneQuantita);
    v(periodo, QStringLiteral("DataInizio"), d.DataInizio);
    v(periodo, QStringLiteral("DataFine"), d.DataFine);
    v(periodo, QStringLiteral("BloccoRegistrazioni_ActualDate"), d.BloccoRegistrazioni_ActualDate);
    v(periodo, QStringLiteral("BloccoRegistrazioni_Pw"), d.BloccoRegistrazioni_Pw);
    v(periodo, QStringLiteral("DataRegistrazioneObbligatoria"), d.DataRegistrazioneObbligatoria);
    v(periodo, QStringLiteral("segnoCCisSegnoImporto"), d.segnoCCisSegnoImporto);
    v(divisa, QStringLiteral("DivisaBase"), d.DivisaBase);
    v(divisa, QStringLiteral("Divisa2"), d.Divisa2);
    // The row name differs from the member here: DecimaliImportiDivisa holds the decimal count of
    // ArrotondaDivisa, a number such as 2, and the next row does the same for ArrotondaDivisa2.
    v(divisa, QStringLiteral("DecimaliImportiDivisa"), d.ArrotondaDivisa);
    v(divisa, QStringLiteral("DecimaliImportiDivisa2"), d.ArrotondaDivisa2);
    v(divisa, QStringLiteral("ContoUtiliDiCambio"), d.ContoUtiliDiCambio);
    v(divisa, QStringLiteral("ContoPerditeDiCambio"), d.ContoPerditeDiCambio);
    v(divisa, QStringLiteral("Divisa2_Molt"), d.Divisa2_Molt);
    v(divisa, QStringLiteral("Divisa2_Cambio"), d.Divisa2_Cambio);
    // A fixed marker row; nothing reads it back.
    v.constant(divisa, QStringLiteral("CambioValidoDivisaBase"), QStringLiteral("1"));
    v(valori, QStringLiteral("DifferenzaSaldiIniziali"), d.DifferenzaSaldiIniziali);
    v(valori, QStringLiteral("DifferenzaDareAvere"), d.DifferenzaDareAvere);
    v(valori, QStringLiteral("BudgetDifferenzaDareAvere"), d.BudgetDifferenzaDareAvere);
    v(valori, QStringLiteral("DifferenzaMovimenti"), d.DifferenzaMovimenti);
    // The pending flags are stored too, so a file saved before its recalculation still asks for it
    // when it is read again.
    v(valori, QStringLiteral("DeveRicalcolareTotali"), d.DeveRicalcolareTotali);
    v(valori, QStringLiteral("DeveRicalcolareTutto"), d.DeveRicalcolareTutto);
    v(valori, QStringLiteral("DeveRicalcolareBudget"), d.DeveRicalcolareBudget);
    v(valori, QStringLiteral("RicalcoloManuale"), d.RicalcoloManuale);
    v(varia, QStringLiteral("NomeFileAnnoPrecedente"), d.NomeFileAnnoPrecedente);
    v(varia, QStringLiteral("HashFileAnnoPrecedente"), d.HashFileAnnoPrecedente);
    v(varia, QStringLiteral("RiprendiDesMovAnnoPrec"), d.RiprendiDesMovAnnoPrec);
    v(varia, QStringLiteral("ContoIva"), d.ContoIva);
    v(varia, QStringLiteral("RoundingIva"), d.RoundingIva);
    v(varia, QStringLiteral("CC1_RegIva_usaImporto"), d.CC1_RegIva_usaImporto);
    v(varia, QStringLiteral("CC2_RegIva_usaImporto"), d.CC2_RegIva_usaImporto);
    v(varia, QStringLiteral("CC3_RegIva_usaImporto"), d.CC3_RegIva_usaImporto);
    v(varia, QStringLiteral("usaSegnoMenoComeSeparatoreSegmenti"),
        d.usaSegnoMenoComeSeparatoreSegmenti);
    v(varia, QStringLiteral("utenteModificaIvaImportoBaseIs"), d.utenteModificaIvaImportoBaseIs);
}

// The writing visitor. Each overload must produce a text that the Lettore overload for the same
// type can parse, so the two change together.
class Scrittore
{
public:
    explicit Scrittore(RigaList& store)
        : m_store(store)
    {
    }

    void operator()(const QString& sezione, const QString& nome, bool valore)
    {
        writeValue(sezione, nome, CStringConversione::fromBool(valore));
    }
    void operator()(const QString& sezione, const QString& nome, int valore)
    {
        writeValue(sezione, nome, CStringNumero::ConvFromInt(valore, false));
    }
    void operator()(const QString& sezione, const QString& nome, const QString& valore)
    {
        writeValue(sezione, nome, valore);
    }
    void operator()(const QString& sezione, const QString& nome, const CDecimal& valore)
    {
        writeValue(sezione, nome, valore.GetAsQString(false));
    }
    void operator()(const QString& sezione, const QString& nome, const CArrotonda& valore)
    {
        writeValue(sezione, nome, CStringNumero::ConvFromInt(valore.decimals(), false));
    }
    void constant(const QString& sezione, const QString& nome, const QString& valore)
    {
        writeValue(sezione, nome, valore);
    }

private:
    void writeValue(const QString& sezione, const QString& nome, const QString& valore)
    {
        // The store takes the value first, then the path from key to row: the base currency goes
        // to CONTADATIBASE, DIVISA, DivisaBase.
        m_store.SysKey_SetValue(valore, baseDataKey(), sezione, nome);
    }

    RigaList& m_store;
};

class Lettore
{
public:
    explicit Lettore(RigaList& store)
        : m_store(store)
    {
    }

    void operator()(const QString& sezione, const QString& nome, bool& valore)
    {
        valore = CStringConversione::toBool(readValue(sezione, nome));
    }
    void operator()(const QString& sezione, const QString& nome, int& valore)
    {
        valore = CStringNumero::ConvToi(readValue(sezione, nome));
    }
    void operator()(const QString& sezione, const QString& nome, QString& valore)
    {
        valore = readValue(sezione, nome);
    }
    void operator()(const QString& sezione, const QString& nome, CDecimal& valore)
    {
        // A text that is no number is logged by the parse; the value falls
        // back to zero so that no NaN reaches the totals.
        valore.SetFromQString(readValue(sezione, nome));
        // A failed parse is recognised by a value that is not zero yet prints as nothing. Zero is
        // excluded first, so it is never judged by its text.
        if (!valore.IsZero() && valore.GetAsQString(false).isEmpty())
            valore.SetToZero();
    }
    // Only the decimal count is replaced; the member is not rebuilt, as its rounding type has no
    // row to come from.
    void operator()(const QString& sezione, const QString& nome, CArrotonda& valore)
    {
        // Any count is safe: rounding takes one no amount can hold as none.
        valore.setDecimals(CStringNumero::ConvToi(readValue(sezione, nome)));
    }
    // Does nothing, but must exist: visitKeys calls constant on either visitor, and there is no
    // member to fill.
    void constant(const QString&, const QString&, const QString&) { }

private:
    // A missing row gives the empty text.
    QString readValue(const QString& sezione, const QString& nome) const
    {
        QString valore;
        m_store.SysKey_GetValue(valore, baseDataKey(), sezione, nome);
        return valore;
    }

    RigaList& m_store;
};

CArrotonda roundingFromOptions(const OpzioniCreaCartella& opzioni)
{
    return CArrotonda(opzioni.decimaliDivisa, opzioni.tipoArrotondamento);
}

QString accountCardSection()
{
    return QStringLiteral("SCHEDACONTOTUTTE");
}

QString journalSection()
{
    return QStringLiteral("GIORNALE");
}

QString customersSection()
{
    return QStringLiteral("CLIENTI");
}

QString suppliersSection()
{
    return QStringLiteral("FORNITORI");
}

} // namespace

// Both roundings start from the same options. ArrotondaDivisa copies ArrotondaDivisa2, which works
// because members are initialised in the order the class declares them and ArrotondaDivisa2 is
// declared first; swapping the declarations would copy a member not yet built. Members not
// initialised here keep their in-class defaults.
DatiBaseConta::DatiBaseConta(const OpzioniCreaCartella& opzioni)
    : ConIndirizziInTabConti(opzioni.conIndirizziInTabConti)
    , ConCentriDiCosto(opzioni.conCentriDiCosto)
    , ConColonneDatev(opzioni.conColonneDatev)
    , ConDivisa2(opzioni.conDivisa2)
    , ConTabBudget(opzioni.conTabBudget)
    , ConContiMinuscolo(opzioni.conContiMinuscolo)
    , ConColonneQuantita(opzioni.conColonneQuantita)
    , utenteModificaIvaImportoBaseIs(opzioni.utenteModificaIvaImportoBaseIs)
    , ArrotondaDivisa2(roundingFromOptions(opzioni))
    , ArrotondaDivisa(ArrotondaDivisa2)
{
}

void DatiBaseConta::SysKey_SetSysKeyConValoriVariabili(RigaList& store) const
{
    Scrittore scrittore(store);
    visitKeys(*this, scrittore);
    SchedaContoTutte.SysKey_SetValue(store, baseDataKey(), accountCardSection(), QString());
    Giornale.SysKey_SetValue(store, baseDataKey(), journalSection(), QString());
    Clienti.SysKey_SetValue(store, baseDataKey(), customersSection(), QString());
    Fornitori.SysKey_SetValue(store, baseDataKey(), suppliersSection(), QString());
}

// Replaces the keyed members in place. The constructor's choices don't survive a store without the
// rows: DataRegistrazioneObbligatoria starts as true but reads back as false. ConIva,
// ConMultidivisa, TipoContabilita and Semplice are not touched.
void DatiBaseConta::SysKey_SetVaribiliConValoriSysKey(RigaList& store)
{
    Lettore lettore(store);
    visitKeys(*this, lettore);
    // Each record is addressed by the section it was written to; a section exchanged here would
    // load another record's row.
    SchedaContoTutte.SysKey_GetValue(store, baseDataKey(), accountCardSection(), QString());
    Giornale.SysKey_GetValue(store, baseDataKey(), journalSection(), QString());
    Clienti.SysKey_GetValue(store, baseDataKey(), customersSection(), QString());
    Fornitori.SysKey_GetValue(store, baseDataKey(), suppliersSection(), QString());
}
