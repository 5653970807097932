/*
 * Answers a row's section, group and display kind from its own flags and section code first, then
 * from its default parameters, which answer through the same virtual getters. A table of codes
 * drives the choices offered, the reading of a code and its writing back; codes outside it go to
 * the base class. Copying transfers texts and rebuilds the whole chain of defaults as objects of
 * this class, so inherited codes such as "3" stay understood. Const getters never create defaults;
 * only the non-const Default() does.
 */
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"

#include "base/values/contcampo.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"

#include <iterator>
#include <utility>

namespace {

struct Code
{
    const char* code;
    int kind;
    DoppiaText::TextId text;
};

// Kinds start at 7 because the base class uses 1 to 6. A kind added here also needs a case in
// Visualizzazione() unless it is to display as a balance.
constexpr Code codes[] = {
    { ParametriReportSezioniDoppia::FLAG_SEC_1, 7, DoppiaText::REP_SEC_ATTIVI },
    { ParametriReportSezioniDoppia::FLAG_SEC_2, 8, DoppiaText::REP_SEC_PASSIVI },
    { ParametriReportSezioniDoppia::FLAG_SEC_3, 9, DoppiaText::REP_SEC_COSTI },
    { ParametriReportSezioniDoppia::FLAG_SEC_4, 10, DoppiaText::REP_SEC_RICAVI },
    { ParametriReportSezioniDoppia::FLAG_SEC_01, 11, DoppiaText::REP_SEC_VISTA_ATTIVI },
    { ParametriReportSezioniDoppia::FLAG_SEC_02, 12, DoppiaText::REP_SEC_VISTA_PASSIVI },
    { ParametriReportSezioniDoppia::FLAG_SEC_03, 13, DoppiaText::REP_SEC_VISTA_COSTI },
    { ParametriReportSezioniDoppia::FLAG_SEC_04, 14, DoppiaText::REP_SEC_VISTA_RICAVI },
};

// The order must follow the enum from VIS_BALANCE to VIS_FIRSTPAGE, because the getter and the
// setter convert between index and enum value by adding or subtracting VIS_BALANCE.
constexpr const char* displayFlags[]
    = { ParametriReport::FLAG_SBALANCE, ParametriReport::FLAG_SINCOME, ParametriReport::FLAG_SNOTES,
          ParametriReport::FLAG_SHEADER, ParametriReport::FLAG_SFIRSTP };

ContCampo choice(int kind, const char* code, const QString& text)
{
    ContCampo campi;
    campi.CampoDatiSet(1, QString::number(kind));
    campi.CampoDatiSet(2, QString::fromLatin1(code));
    campi.CampoDatiSet(3, text);
    return campi;
}

} // namespace

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(const QString& opzioni)
    : ParametriReport(opzioni)
{
}

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(
    const QString& opzioni, const QString& struttura)
    : ParametriReport(opzioni, struttura)
{
}

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(const ParametriReport* sorgente)
{
    if (sorgente)
        copyFrom(*sorgente);
}

// The base copy constructor is bypassed on purpose: it rebuilds the defaults from their options
// text alone, which would lose their section code.
ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(
    const ParametriReportSezioniDoppia& other)
    : ParametriReport()
{
    copyFrom(other);
}

ParametriReportSezioniDoppia& ParametriReportSezioniDoppia::operator=(
    const ParametriReportSezioniDoppia& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void ParametriReportSezioniDoppia::copyFrom(const ParametriReport& sorgente)
{
    ownFlags().Set(sorgente.GetVariabile(), false);
    setSectionCode(sorgente.GetStruttura());
    const ParametriReport* defaults = sorgente.Default();
    // The constructor calls copyFrom() again, so defaults of defaults are copied too, until a
    // level has none. The new object belongs to this one.
    setDefaults(defaults ? new ParametriReportSezioniDoppia(defaults) : nullptr);
}

ParametriReport* ParametriReportSezioniDoppia::Copy() const
{
    return new ParametriReportSezioniDoppia(this);
}

// The list keeps the order of the calls: headings, the table's codes, notes, hidden. The literal
// kinds have to agree with those tested in Visualizzazione().
ListaContCampo ParametriReportSezioniDoppia::GetSezioni()
{
    ListaContCampo lista;
    lista.AddContCampo(choice(4, FLAG_SEC_H, ContaText(ContaText::REP_SEC_TITOLO, -1)));
    lista.AddContCampo(choice(5, FLAG_SEC_H2, ContaText(ContaText::REP_SEC_TITOLO2, -1)));
    for (const Code& c : codes)
        lista.AddContCampo(choice(c.kind, c.code, DoppiaText(c.text, -1)));
    lista.AddContCampo(choice(3, FLAG_SEC_N, ContaText(ContaText::REP_SEC_NOTE, -1)));
    lista.AddContCampo(choice(2, FLAG_SEC_X, ContaText(ContaText::REP_SEC_NASCOSTA, -1)));
    return lista;
}

ListaContCampo ParametriReportSezioniDoppia::GetVisualizzazioni()
{
    return ListaContCampo();
}

ListaContCampo ParametriReportSezioniDoppia::GetColonne()
{
    return ListaContCampo();
}

ParametriReport* ParametriReportSezioniDoppia::Default()
{
    // as_const selects the overload that only returns the pointer; a plain Default() call here
    // would recurse without end.
    if (!std::as_const(*this).Default())
        setDefaults(new ParametriReportSezioniDoppia());
    return ParametriReport::Default();
}

TriStateInt ParametriReportSezioniDoppia::SezioneLocale() const
{
    const QString codice = GetStruttura();
    for (const Code& c : codes) {
        // The whole text is compared, so "1" gives 7 while "01" gives 11.
        if (codice == QLatin1String(c.code))
            return TriStateInt(c.kind);
    }
    return ParametriReport::Sezione();
}

// Kind 0 means no section, both for the row's own code and for the inherited answer.
TriStateInt ParametriReportSezioniDoppia::Sezione() const
{
    const TriStateInt locale = SezioneLocale();
    if (locale.Value() != 0)
        return locale;
    if (const ParametriReport* defaults = Default()) {
        const TriStateInt ereditato = defaults->Sezione();
        if (ereditato.Value() != 0)
            return ereditato;
    }
    return TriStateInt(0);
}

void ParametriReportSezioniDoppia::Sezione(const TriStateInt& valore)
{
    // The comparison includes the inherited kind: with defaults of code "1", setting 7 on a row
    // without a code writes nothing and the row goes on following its defaults. Setting 8 stores
    // "2".
    if (valore.Value() == Sezione().Value())
        return;
    for (const Code& c : codes) {
        if (c.kind == valore.Value()) {
            setSectionCode(QString::fromLatin1(c.code));
            return;
        }
    }
    ParametriReport::Sezione(valore);
}

TriStateInt ParametriReportSezioniDoppia::Gruppo() const
{
    if (ownFlags().GetBooleanFlag(FLAG_GPB))
        return TriStateInt(1);
    if (ownFlags().GetBooleanFlag(FLAG_GPI))
        return TriStateInt(2);
    if (ownFlags().GetBooleanFlag(FLAG_GPE))
        return TriStateInt(3);
    if (const ParametriReport* defaults = Default()) {
        const TriStateInt ereditato = defaults->Gruppo();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return TriStateInt();
}

void ParametriReportSezioniDoppia::Gruppo(const TriStateInt& valore)
{
    static constexpr const char* groupFlags[] = { FLAG_GPB, FLAG_GPI, FLAG_GPE };
    // Clearing all three first leaves at most one group flag. A value outside 1 to 3 sets none, so
    // the getter falls back to the defaults; 2 picks index 1, "GPI".
    for (const char* flag : groupFlags)
        ownFlags().CancellaFlag(flag);
    if (valore.Value() >= 1 && valore.Value() <= 3)
        ownFlags().SetBooleanFlag(groupFlags[valore.Value() - 1], true);
}

TriState<ElementiReport::Visualizzazione> ParametriReportSezioniDoppia::Visualizzazione() const
{
    using Vis = TriState<ElementiReport::Visualizzazione>;
    // Should several display flags be present, the first in array order wins.
    for (int i = 0; i < int(std::size(displayFlags)); ++i) {
        if (ownFlags().GetBooleanFlag(displayFlags[i]))
            return Vis(ElementiReport::Visualizzazione(ElementiReport::VIS_BALANCE + i));
    }
    // Only the row's own code counts here. An inherited section is left to the defaults' own
    // Visualizzazione(), where a display flag takes precedence over the code. A row with code "3"
    // has kind 9 and shows as income, even if its defaults carry "VNOTES".
    const int kind = SezioneLocale().Value();
    if (kind != 0) {
        switch (kind) {
        case 9:
        case 10:
        case 13:
        case 14:
            return Vis(ElementiReport::VIS_INCOME);
        case 4:
        case 5:
        case 6:
            return Vis(ElementiReport::VIS_HEADER);
        case 3:
            return Vis(ElementiReport::VIS_NOTES);
        default:
            return Vis(ElementiReport::VIS_BALANCE);
        }
    }
    if (const ParametriReport* defaults = Default()) {
        const Vis ereditato = defaults->Visualizzazione();
        if (ereditato.IsDefined())
            return ereditato;
    }
    return Vis();
}

void ParametriReportSezioniDoppia::Visualizzazione(
    const TriState<ElementiReport::Visualizzazione>& valore)
{
    for (const char* flag : displayFlags)
        ownFlags().CancellaFlag(flag);
    ownFlags().CancellaFlag(FLAG_SNOLIST);
    const int kind = valore.Value();
    // The range check keeps the array index valid. With no flag set, the display kind again
    // follows from the section code or the defaults.
    if (valore.IsDefined() && kind >= ElementiReport::VIS_BALANCE
        && kind <= ElementiReport::VIS_FIRSTPAGE)
        ownFlags().SetBooleanFlag(displayFlags[kind - ElementiReport::VIS_BALANCE], true);
}
