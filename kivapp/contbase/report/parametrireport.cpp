/*
 * Translates the option flags of a report row into typed answers and back. A getter looks at the
 * row's own flags first and, for options that can be inherited, then asks the owned defaults
 * object, which may ask its own defaults in turn; an undefined answer means that no level decided.
 * The comparing setters cancel the row's flags, look at what is then inherited and write a flag
 * only for a difference, so the row goes on following its defaults elsewhere. The section kind
 * stands apart, as it comes from the structure code and not from flags. Replacing the options also
 * deletes the defaults.
 */
#include "kivapp/contbase/report/parametrireport.h"

#include "base/values/contcampo.h"
#include "kivapp/contbase/texts/contatext.h"

#include <climits>

namespace {

struct DisplayFlag
{
    const char* flag;
    ElementiReport::Visualizzazione kind;
};

// The order is the precedence in Visualizzazione(): with both FLAG_SBALANCE and FLAG_SINCOME set,
// VIS_BALANCE is returned.
constexpr DisplayFlag displayFlags[] = {
    { ParametriReport::FLAG_SBALANCE, ElementiReport::VIS_BALANCE },
    { ParametriReport::FLAG_SINCOME, ElementiReport::VIS_INCOME },
    { ParametriReport::FLAG_SNOTES, ElementiReport::VIS_NOTES },
    { ParametriReport::FLAG_SHEADER, ElementiReport::VIS_HEADER },
    { ParametriReport::FLAG_SFIRSTP, ElementiReport::VIS_FIRSTPAGE },
};

ContCampo choice(int kind, const char* code, const QString& text)
{
    ContCampo campi;
    campi.CampoDatiSet(1, QString::number(kind));
    campi.CampoDatiSet(2, QString::fromLatin1(code));
    campi.CampoDatiSet(3, text);
    return campi;
}

} // namespace

ParametriReport::ParametriReport() = default;

ParametriReport::ParametriReport(const QString& opzioni)
{
    SetVariabile(opzioni);
}

ParametriReport::ParametriReport(const QString& opzioni, const QString& struttura)
    : struttura(struttura)
{
    SetVariabile(opzioni);
}

ParametriReport::ParametriReport(const ParametriReport* sorgente)
{
    // A null source gives empty parameters marked as modified. Otherwise the copy is deep: the
    // same constructor runs for the defaults and for their defaults, so no level is shared with
    // the source.
    if (!sorgente) {
        flags.SetModified(true);
        return;
    }
    flags = sorgente->flags;
    struttura = sorgente->struttura;
    if (sorgente->parametriDefault)
        parametriDefault = new ParametriReport(sorgente->parametriDefault);
}

ParametriReport::ParametriReport(const ParametriReport& other)
    : QObject()
    , IElementiReport()
    , flags(other.flags)
    , struttura(other.struttura)
{
    // Unlike the pointer constructor, this rebuilds the defaults from their option text alone: the
    // new defaults object has an empty struttura and no defaults of its own.
    if (other.parametriDefault)
        parametriDefault = new ParametriReport(other.parametriDefault->GetVariabile());
}

ParametriReport& ParametriReport::operator=(const ParametriReport& other)
{
    if (this == &other)
        return *this;
    flags = other.flags;
    struttura = other.struttura;
    setDefaults(other.parametriDefault ? new ParametriReport(other.parametriDefault->GetVariabile())
                                       : nullptr);
    return *this;
}

ParametriReport::~ParametriReport()
{
    delete parametriDefault;
}

ParametriReport* ParametriReport::Copy() const
{
    return new ParametriReport(this);
}

ListaContCampo ParametriReport::GetSezioni()
{
    ListaContCampo lista;
    // Each number is the one kindOfCode returns for the code beside it, so the two must change
    // together.
    lista.AddContCampo(choice(4, FLAG_SEC_H, ContaText(ContaText::REP_SEC_TITOLO, -1)));
    lista.AddContCampo(choice(5, FLAG_SEC_H2, ContaText(ContaText::REP_SEC_TITOLO2, -1)));
    lista.AddContCampo(choice(3, FLAG_SEC_N, ContaText(ContaText::REP_SEC_NOTE, -1)));
    lista.AddContCampo(choice(2, FLAG_SEC_X, ContaText(ContaText::REP_SEC_NASCOSTA, -1)));
    return lista;
}

ListaContCampo ParametriReport::GetVisualizzazioni()
{
    return ListaContCampo();
}

ListaContCampo ParametriReport::GetColonne()
{
    return ListaContCampo();
}

void ParametriReport::SetVariabile(const QString& opzioni)
{
    // The old defaults are deleted below, so pointers obtained from Default() are invalid
    // afterwards; struttura is kept.
    flags.Set(opzioni, true);
    setDefaults(nullptr);
    emit DataChanged();
}

// The defaults are made by Default(), so a subclass reads its own flags
// (the double-entry group kind) from the default text as well.
void ParametriReport::SetVariabile(const QString& opzioni, const QString& opzioniDefault)
{
    flags.Set(opzioni, true);
    setDefaults(nullptr);
    // An empty default text leaves no defaults object, and getters then end at the row's own
    // flags. The signal comes after both texts are in place, so receivers see the matching pair.
    if (!opzioniDefault.isEmpty())
        Default()->ownFlags().Set(opzioniDefault, true);
    emit DataChanged();
}

ParametriReport* ParametriReport::Default()
{
    // Made on first request and owned here. The getters test the member instead of calling this,
    // so reading a row creates no defaults.
    if (!parametriDefault)
        parametriDefault = new ParametriReport();
    return parametriDefault;
}

void ParametriReport::setDefaults(ParametriReport* parametri)
{
    // Takes ownership. Without this test, passing the object already held would delete it and keep
    // a dangling pointer.
    if (parametri == parametriDefault)
        return;
    delete parametriDefault;
    parametriDefault = parametri;
}

TriStateInt ParametriReport::kindOfCode(const QString& codice)
{
    if (codice.isEmpty())
        return TriStateInt();
    if (codice == QLatin1String(FLAG_SEC_H))
        return TriStateInt(4);
    if (codice == QLatin1String(FLAG_SEC_H2))
        return TriStateInt(5);
    if (codice == QLatin1String(FLAG_SEC_H3))
        return TriStateInt(6);
    if (codice == QLatin1String(FLAG_SEC_N))
        return TriStateInt(3);
    if (codice == QLatin1String(FLAG_SEC_X))
        return TriStateInt(2);
    return TriStateInt(1);
}

// The pattern: "NOXL" forces false for the exclusions that honour it; the
// first flag, then the second, then the default parameters answer.
TriStateBool ParametriReport::patternGet(
    const char* primo, bool valorePrimo, const char* secondo, bool noxl, BoolGetter getter) const
{
    if (noxl && IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    // valorePrimo is what the first flag means; the second means the opposite. EscludiConti passes
    // true, so FLAG_XA answers true and FLAG_ZA false; IncludiContiSaldoZero passes false, so
    // FLAG_XB0 answers false and FLAG_ZB0 true. If both are set, the first wins.
    if (flags.GetBooleanFlag(primo))
        return TriStateBool(valorePrimo);
    if (flags.GetBooleanFlag(secondo))
        return TriStateBool(!valorePrimo);
    // A null getter ends the search at this row.
    if (getter && parametriDefault) {
        const TriStateBool ereditato = (parametriDefault->*getter)();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateBool();
}

// Writes a flag only where the wanted value differs from what the row
// would inherit without its own flags.
void ParametriReport::patternSet(const TriStateBool& valore, const char* primo, bool valorePrimo,
    const char* secondo, BoolGetter getter, bool undefinedIsFalse)
{
    // Both flags must go before the getter runs, or it would return the row's old choice instead
    // of the inherited one. With FLAG_XA in the defaults and no FLAG_NOXL, EscludiConti(false)
    // finds true inherited and writes FLAG_ZA, while EscludiConti(true) writes nothing.
    flags.CancellaFlag(primo);
    flags.CancellaFlag(secondo);
    const TriStateBool ereditato = (this->*getter)();
    // An undefined value writes nothing and lets the row inherit, unless undefinedIsFalse sends it
    // through the comparison by its Value().
    if ((valore.IsDefined() || undefinedIsFalse) && valore.Value() != ereditato.Value())
        flags.SetBooleanFlag(valore.Value() == valorePrimo ? primo : secondo, true);
    emit DataChanged();
}

bool ParametriReport::flagInChain(const char* nome) const
{
    // One level carrying the flag is enough; no opposite flag is looked for, so a row cannot
    // cancel what its defaults set.
    for (const ParametriReport* p = this; p; p = p->parametriDefault) {
        if (p->flags.GetBooleanFlag(nome))
            return true;
    }
    return false;
}

TriStateBool ParametriReport::EscludiSezione() const
{
    return patternGet(FLAG_XS, true, FLAG_ZS, false, &ParametriReport::EscludiSezione);
}

void ParametriReport::EscludiSezione(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XS, true, FLAG_ZS, &ParametriReport::EscludiSezione, false);
}

TriStateBool ParametriReport::EscludiConti() const
{
    return patternGet(FLAG_XA, true, FLAG_ZA, true, &ParametriReport::EscludiConti);
}

void ParametriReport::EscludiConti(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XA, true, FLAG_ZA, &ParametriReport::EscludiConti, false);
}

TriStateBool ParametriReport::EscludiRiga() const
{
    return patternGet(FLAG_XL, true, FLAG_ZL, true, &ParametriReport::EscludiRiga);
}

void ParametriReport::EscludiRiga(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XL, true, FLAG_ZL, &ParametriReport::EscludiRiga, false);
}

// Never inherited: empty rows are a matter of each item's chain.
TriStateBool ParametriReport::EscludiRigheVuote() const
{
    return patternGet(FLAG_XE, true, FLAG_ZE, true, nullptr);
}

void ParametriReport::EscludiRigheVuote(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XE, true, FLAG_ZE, &ParametriReport::EscludiRigheVuote, false);
}

TriStateBool ParametriReport::EscludiFigli() const
{
    if (IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    if (flags.GetBooleanFlag(FLAG_XC))
        return TriStateBool(true);
    if (flags.GetBooleanFlag(FLAG_ZC))
        return TriStateBool(false);
    // FLAG_GA excludes the children as well. It is tested after the row's own pair, so FLAG_ZC can
    // still keep them, and before the defaults.
    if (flags.GetBooleanFlag(FLAG_GA))
        return TriStateBool(true);
    if (parametriDefault) {
        const TriStateBool ereditato = parametriDefault->EscludiFigli();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateBool();
}

void ParametriReport::EscludiFigli(const TriStateBool& valore)
{
    // An unchanged answer leaves the flags alone and emits no DataChanged. Past this test, asking
    // for false on a row with FLAG_GA meets true once the pair is cancelled, and so writes
    // FLAG_ZC.
    if (valore == EscludiFigli())
        return;
    patternSet(valore, FLAG_XC, true, FLAG_ZC, &ParametriReport::EscludiFigli, false);
}

TriStateBool ParametriReport::EscludiGruppi() const
{
    return patternGet(FLAG_XG, true, FLAG_ZG, true, &ParametriReport::EscludiGruppi);
}

TriStateBool ParametriReport::PageBreakBefore() const
{
    return patternGet(FLAG_PB, true, FLAG_PN, false, &ParametriReport::PageBreakBefore);
}

void ParametriReport::PageBreakBefore(const TriStateBool& valore)
{
    patternSet(valore, FLAG_PB, true, FLAG_PN, &ParametriReport::PageBreakBefore, false);
}

TriStateBool ParametriReport::PageBreakAfter() const
{
    const TriStateBool risposta
        = patternGet(FLAG_PA, true, FLAG_PN, false, &ParametriReport::PageBreakAfter);
    // An open question is settled as false here, whereas PageBreakBefore can stay undefined. The
    // two share FLAG_PN, which means false for both unless the row also has the flag that means
    // true.
    return risposta.IsDefined() ? risposta : TriStateBool(false);
}

void ParametriReport::PageBreakAfter(const TriStateBool& valore)
{
    patternSet(valore, FLAG_PA, true, FLAG_PN, &ParametriReport::PageBreakAfter, false);
}

TriStateBool ParametriReport::IncludiContiSaldoZero() const
{
    return patternGet(FLAG_XB0, false, FLAG_ZB0, false, &ParametriReport::IncludiContiSaldoZero);
}

void ParametriReport::IncludiContiSaldoZero(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XB0, false, FLAG_ZB0, &ParametriReport::IncludiContiSaldoZero, true);
}

TriStateBool ParametriReport::IncludiGruppiSaldoZero() const
{
    return patternGet(FLAG_XD0, false, FLAG_ZD0, false, &ParametriReport::IncludiGruppiSaldoZero);
}

void ParametriReport::IncludiGruppiSaldoZero(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XD0, false, FLAG_ZD0, &ParametriReport::IncludiGruppiSaldoZero, true);
}

TriStateBool ParametriReport::IncludiContiConMovimenti() const
{
    return patternGet(FLAG_XM0, false, FLAG_ZM0, false, &ParametriReport::IncludiContiConMovimenti);
}

void ParametriReport::IncludiContiConMovimenti(const TriStateBool& valore)
{
    patternSet(valore, FLAG_XM0, false, FLAG_ZM0, &ParametriReport::IncludiContiConMovimenti, true);
}

TriStateBool ParametriReport::InvertiRiga() const
{
    return patternGet(FLAG_LINVERT, true, FLAG_LNINVERT, false, &ParametriReport::InvertiRiga);
}

// Written whenever defined: an explicit sign choice stays with the row.
void ParametriReport::InvertiRiga(const TriStateBool& valore)
{
    flags.CancellaFlag(FLAG_LINVERT);
    flags.CancellaFlag(FLAG_LNINVERT);
    if (valore.IsDefined())
        flags.SetBooleanFlag(valore.Value() ? FLAG_LINVERT : FLAG_LNINVERT, true);
    emit DataChanged();
}

TriStateInt ParametriReport::Gruppo() const
{
    return TriStateInt();
}

void ParametriReport::Gruppo(const TriStateInt&) { }

bool ParametriReport::UsaValoriBase() const
{
    return !flagInChain(FLAG_NOBASE);
}

void ParametriReport::UsaValoriBase(bool valore)
{
    flags.SetBooleanFlag(FLAG_NOBASE, !valore);
    emit DataChanged();
}

bool ParametriReport::UsaFormattazioneUtente() const
{
    return !flagInChain(FLAG_XFORMAT);
}

void ParametriReport::UsaFormattazioneUtente(bool valore)
{
    flags.SetBooleanFlag(FLAG_XFORMAT, !valore);
    emit DataChanged();
}

bool ParametriReport::IgnoraEsclusioniRigaGruppo() const
{
    return flagInChain(FLAG_NOXL);
}

void ParametriReport::IgnoraEsclusioniRigaGruppo(bool valore)
{
    flags.SetBooleanFlag(FLAG_NOXL, valore);
    emit DataChanged();
}

TriStateBool ParametriReport::EscludiSezioneDallaLista() const
{
    // The answer is true or undefined, never false, and the defaults are not asked. Kind 2, the
    // hidden section, needs no flag to stay out of the list.
    if (flags.GetBooleanFlag(FLAG_SNOLIST) || Sezione().Value() == 2)
        return TriStateBool(true);
    return TriStateBool();
}

TriStateInt ParametriReport::EscludiLivello() const
{
    int livello = 0;
    if (flags.GetIntFlag(FLAG_XG, livello))
        return TriStateInt(livello);
    if (flags.GetBooleanFlag(FLAG_ZG))
        return TriStateInt();
    if (parametriDefault) {
        const TriStateInt ereditato = parametriDefault->EscludiLivello();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateInt();
}

void ParametriReport::EscludiLivello(const TriStateInt& valore)
{
    flags.CancellaFlag(FLAG_XG);
    flags.CancellaFlag(FLAG_ZG);
    // With level 2 in the defaults, setting 2 writes nothing and setting 3 writes FLAG_XG with 3.
    // An undefined value that differs from the inherited level is recorded as FLAG_ZG, at which
    // the getter stops before it reaches the defaults.
    if (valore.Value() != EscludiLivello().Value()) {
        if (valore.IsDefined())
            flags.SetIntFlag(FLAG_XG, valore.Value());
        else
            flags.SetBooleanFlag(FLAG_ZG, true);
    }
    emit DataChanged();
}

TriStateQString ParametriReport::RiferimentoPercSezione() const
{
    QString valore;
    if (flags.GetStringFlag(FLAG_PERC, valore))
        return TriStateQString(valore);
    if (parametriDefault) {
        const TriStateQString ereditato = parametriDefault->RiferimentoPercSezione();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateQString();
}

void ParametriReport::RiferimentoPercSezione(const TriStateQString& valore)
{
    flags.CancellaFlag(FLAG_PERC);
    if (valore.IsDefined())
        flags.SetStringFlag(FLAG_PERC, valore.Value());
    emit DataChanged();
}

TriStateBool ParametriReport::UsaComeRiferimentoPerc() const
{
    // FLAG_PERC, whose text RiferimentoPercSezione returns, is read here as a plain flag. The
    // answer is true or undefined, never false.
    if (flags.GetBooleanFlag(FLAG_PERC))
        return TriStateBool(true);
    if (parametriDefault) {
        const TriStateBool ereditato = parametriDefault->UsaComeRiferimentoPerc();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateBool();
}

TriStateQString ParametriReport::Descrizione() const
{
    const QString valore = flags.GetStringFlag(FLAG_DES);
    // An empty text counts as none and the search goes on, so an empty description cannot hide an
    // inherited one.
    if (!valore.isEmpty())
        return TriStateQString(valore);
    if (parametriDefault) {
        const TriStateQString ereditato = parametriDefault->Descrizione();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateQString();
}

void ParametriReport::Descrizione(const TriStateQString& valore)
{
    if (valore.IsDefined())
        flags.SetStringFlag(FLAG_DES, valore.Value());
    else
        flags.CancellaFlag(FLAG_DES);
    emit DataChanged();
}

TriStateBool ParametriReport::GruppoParificatoAConto() const
{
    return flags.GetBooleanFlag(FLAG_GA) ? TriStateBool(true) : TriStateBool();
}

void ParametriReport::GruppoParificatoAConto(const TriStateBool& valore)
{
    flags.CancellaFlag(FLAG_GA);
    // False and undefined both end as a missing flag. Setting it also makes EscludiFigli answer
    // true, unless FLAG_ZC or FLAG_NOXL decides first.
    if (valore.IsDefined() && valore.Value())
        flags.SetBooleanFlag(FLAG_GA, true);
    emit DataChanged();
}

// "SINVERT" in a row and in its defaults cancel out.
bool ParametriReport::InvertiSezione() const
{
    const bool ereditato = parametriDefault && parametriDefault->InvertiSezione();
    // Unequal means inverted: the flag on one side only gives true. Over a longer chain, an odd
    // number of flags inverts.
    return flags.GetBooleanFlag(FLAG_SINVERT) != ereditato;
}

void ParametriReport::InvertiSezione(bool valore)
{
    // The row's flag is toggled only if the result must change. With FLAG_SINVERT in the defaults
    // alone the result is true; asking for false sets the flag on the row as well.
    if (valore != InvertiSezione())
        flags.SetBooleanFlag(FLAG_SINVERT, !flags.GetBooleanFlag(FLAG_SINVERT));
    emit DataChanged();
}

TriState<ElementiReport::Visualizzazione> ParametriReport::Visualizzazione() const
{
    for (const DisplayFlag& d : displayFlags) {
        if (flags.GetBooleanFlag(d.flag))
            return TriState<ElementiReport::Visualizzazione>(d.kind);
    }
    if (parametriDefault) {
        const auto ereditato = parametriDefault->Visualizzazione();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriState<ElementiReport::Visualizzazione>();
}

void ParametriReport::Visualizzazione(const TriState<ElementiReport::Visualizzazione>& valore)
{
    // All display flags go first, since a leftover one that stands earlier in the table would
    // outrank the new choice. A kind without a table entry writes nothing, and the row inherits.
    for (const DisplayFlag& d : displayFlags)
        flags.CancellaFlag(d.flag);
    if (valore.IsDefined()) {
        for (const DisplayFlag& d : displayFlags) {
            if (d.kind == valore.Value())
                flags.SetBooleanFlag(d.flag, true);
        }
    }
    emit DataChanged();
}

TriStateInt ParametriReport::Sezione() const
{
    return kindOfCode(struttura);
}

void ParametriReport::Sezione(const TriStateInt& valore)
{
    static constexpr const char* codici[]
        = { "?", FLAG_SEC_X, FLAG_SEC_N, FLAG_SEC_H, FLAG_SEC_H2, FLAG_SEC_H3 };
    const int kind = valore.Value();
    // The comparison protects texts that kindOfCode does not know: their kind is already 1, so
    // setting 1 does not replace them with "?". Kind 5 takes index 4, FLAG_SEC_H2, which reads
    // back as 5. Values outside 1 to 6 have no code and leave struttura as it is.
    if (kind != Sezione().Value() && kind >= 1 && kind <= 6)
        struttura = QString::fromLatin1(codici[kind - 1]);
    emit DataChanged();
}

int ParametriReport::LivelloSezione() const
{
    const int kind = Sezione().Value();
    // Kinds 4, 5 and 6 become title levels 1, 2 and 3; any other kind gets the largest int and so
    // compares as deeper than every title.
    if (kind >= 4 && kind <= 6)
        return kind - 3;
    return INT_MAX;
}

TriStateInt ParametriReport::intOption(
    const char* nome, TriStateInt (ParametriReport::*getter)() const) const
{
    int valore = 0;
    // The row's own number wins; otherwise the getter runs on the defaults. It must be the method
    // that passes this same nome, or the value of another option would be inherited.
    if (flags.GetIntFlag(nome, valore))
        return TriStateInt(valore);
    if (parametriDefault) {
        const TriStateInt ereditato = (parametriDefault->*getter)();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateInt();
}

void ParametriReport::setIntShortOption(
    const char* nome, const TriStateInt& valore, TriStateInt (ParametriReport::*getter)() const)
{
    // Cancelled first so that the getter reports the inherited number: with 2 inherited, setting 2
    // leaves no flag and setting 3 writes 3. An undefined value leaves the row to inherit.
    flags.CancellaFlag(nome);
    if (valore.IsDefined() && valore.Value() != (this->*getter)().Value())
        flags.SetIntShortFlag(nome, valore.Value());
    emit DataChanged();
}

TriStateInt ParametriReport::LivelloGruppo() const
{
    return intOption(FLAG_G, &ParametriReport::LivelloGruppo);
}

void ParametriReport::LivelloGruppo(const TriStateInt& valore)
{
    setIntShortOption(FLAG_G, valore, &ParametriReport::LivelloGruppo);
}

TriStateInt ParametriReport::LivelloTitolo() const
{
    return intOption(FLAG_T, &ParametriReport::LivelloTitolo);
}

void ParametriReport::LivelloTitolo(const TriStateInt& valore)
{
    setIntShortOption(FLAG_T, valore, &ParametriReport::LivelloTitolo);
}
