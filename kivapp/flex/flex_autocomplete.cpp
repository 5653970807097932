/*
 * Offers the values a user can pick while typing in a cell, and passes cell commands on to the
 * shared autocomplete object. GetSmartFills picks the source by column number: three columns are
 * answered here, the others go to the autocomplete rules and, if those decline, to the
 * SmartFillBase default. Proposals for name prefixes and salutations are gathered from the rows
 * already in the table, narrowed by the gender of the current row.
 */
#include "kivapp/flex/flex.h"

#include "base/commands/smartfillbase.h"
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"

#include <QCoreApplication>

#include <set>

namespace {

constexpr int Gender = 3121;
constexpr int FirstName = 3101;
constexpr int FamilyName = 3103;
constexpr int Nickname = 3105;

} // namespace

// The attribute is filled in layers: the values set here come first, then the autocomplete rules
// and the base class receive the same object and can still change it.
void Flex::GetSmartFillsAttribute(const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    attributo.separator = QLatin1Char(';');
    KDTabDati* tabella = GetCartella() ? GetCartella()->GetTabDati(posizione.nrTabella) : nullptr;
    if (tabella && tabella->ExistColonna(posizione.nrColonna)) {
        const int tipo = tabella->GetColonna(posizione.nrColonna).GetDefCampo().tipo;
        if (tipo == TVC_TESTO || tipo == TVC_DATA)
            attributo.completion = true;
    }
    autocomplete.GetSmartFillsAttribute(posizione, attributo);
    KivAction::GetSmartFillsAttribute(posizione, attributo);
}

void Flex::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    // The table number plays no part in the choice, so these columns get the same proposals in
    // whichever table they occur.
    switch (posizione.nrColonna) {
    case 3100:
        GetSmartFillsNamePrefix(posizione, model);
        return;
    case 3107:
        GetSmartFillsNameSalutation(posizione, model);
        return;
    case Gender:
        model.kivAddPair(QStringLiteral("m"), QCoreApplication::translate("Flex", "Male"));
        model.kivAddPair(QStringLiteral("f"), QCoreApplication::translate("Flex", "Female"));
        return;
    default:
        break;
    }
    // True means the rules have answered, so the default proposals are not added on top.
    if (autocomplete.GetSmartFills(
            GetCartella(), posizione, testo, posizioneCursore, filtra, model))
        return;
    SmartFillBase::GetSmartFills_Default(GetCartella(), posizione, testo, model);
}

bool Flex::EseguiMacro(StruEseguiMacro& macro)
{
    return autocomplete.EseguiMacro(GetCartella(), macro);
}

bool Flex::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    return autocomplete.EseguiMacroEnabled(GetCartella(), macro);
}

void Flex::GetSmartFillsNamePrefix(const TabDatiPosition& posizione, KivPairModel& model)
{
    KDTabDati* tabella = GetCartella() ? GetCartella()->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    model.setShowOnlyKey(true);
    TipoRiga corrente;
    tabella->RigaGet(posizione.nrRiga, corrente);
    const QString genere = corrente.CampoDatiGetString(Gender);
    // The set drops repeated values and returns them in QString order, not in row order.
    std::set<QString> valori;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        if (!riga)
            continue;
        const QString valore = riga->CampoDatiGetString(posizione.nrColonna);
        // An empty gender on the current row switches the filter off. With "f" on the current row,
        // a row holding "m" or nothing is left out.
        if (!valore.isEmpty() && (genere.isEmpty() || riga->CampoDatiGetString(Gender) == genere))
            valori.insert(valore);
    }
    for (const QString& valore : valori)
        model.kivAddPair(valore);
}

// Adapts salutations found in the table to the current row. If a row has the first name Anna and
// the text "Dear Anna", and the current row's first name is Maria, the proposal is "Dear Maria".
void Flex::GetSmartFillsNameSalutation(const TabDatiPosition& posizione, KivPairModel& model)
{
    KDTabDati* tabella = GetCartella() ? GetCartella()->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    model.setShowOnlyKey(true);
    TipoRiga corrente;
    tabella->RigaGet(posizione.nrRiga, corrente);
    const QString genere = corrente.CampoDatiGetString(Gender);
    const int nomi[] = { FirstName, FamilyName, Nickname };
    std::set<QString> testi;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        if (!riga)
            continue;
        QString testo = riga->CampoDatiGetString(posizione.nrColonna);
        bool adattato = false;
        for (int ncd : nomi) {
            const QString mio = corrente.CampoDatiGetString(ncd);
            const QString suo = riga->CampoDatiGetString(ncd);
            // contains is true for an empty string, so without the test an empty suo would count
            // as a match. An empty mio would cut the name out of the text.
            if (!mio.isEmpty() && !suo.isEmpty() && testo.contains(suo)) {
                testo.replace(suo, mio);
                adattato = true;
            }
        }
        // A text in which no name was exchanged is dropped, since it could still carry somebody
        // else's name.
        if (adattato && (genere.isEmpty() || riga->CampoDatiGetString(Gender) == genere))
            testi.insert(testo);
    }
    for (const QString& testo : testi)
        model.kivAddPair(testo);
}
