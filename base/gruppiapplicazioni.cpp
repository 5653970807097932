/*
 * Maps document types, given as group and number, to a name, an application object and a merge
 * family. Names come from a static table and are translated at each lookup, while merging is
 * decided by fixed rules that do not consult the table. A type added to the table therefore gets a
 * name only; its logic and its merge family must be added separately.
 */
#include "base/gruppiapplicazioni.h"

#include "base/appsystem.h"
#include "base/kivcartella.h"
#include "base/opzionicreacartella.h"
#include "system/langmodule.h"

#include <QCoreApplication>

namespace {

// One row of the name table; testo is the untranslated source text, which serves as the key for
// translation.
struct Descrizione
{
    int gruppo;
    int numero;
    const char* testo;
};

// Must stay equal to the context in the QT_TRANSLATE_NOOP entries below, or the lookups find no
// translation.
const char* const ContestoDescrizione = "ApplicationDescription";

// Scans the table for the pair and returns a pointer into static data, which stays valid and must
// not be deleted, or null when no row matches, as for 100/999.
const Descrizione* trovaDescrizione(int gruppo, int numero)
{
    // QT_TRANSLATE_NOOP only marks the texts for extraction and leaves them as they are, so a
    // static table does not freeze the language in use at its first call.
    static const Descrizione descrizioni[] = {
        { 100, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry") },
        { 100, 110,
            QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with VAT/Sales tax") },
        { 100, 120,
            QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with foreign currencies") },
        { 100, 130,
            QT_TRANSLATE_NOOP("ApplicationDescription",
                "Double-entry with foreign currencies and VAT/Sales tax") },
        { 100, 200, QT_TRANSLATE_NOOP("ApplicationDescription", "Exchange rate history") },
        { 100, 500, QT_TRANSLATE_NOOP("ApplicationDescription", "Accounting report") },
        { 100, 510, QT_TRANSLATE_NOOP("ApplicationDescription", "Xbrl taxonomy") },
        { 110, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Income & Expense accounting") },
        { 110, 110,
            QT_TRANSLATE_NOOP(
                "ApplicationDescription", "Income & Expense accounting with VAT/Sales tax") },
        { 110, 140,
            QT_TRANSLATE_NOOP(
                "ApplicationDescription", "Income & Expense accounting with second currency") },
        { 110, 150,
            QT_TRANSLATE_NOOP("ApplicationDescription",
                "Income & Expense accounting with second currency and VAT/Sales tax") },
        { 130, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book") },
        { 130, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with VAT/Sales tax") },
        { 130, 140, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with second currency") },
        { 130, 150,
            QT_TRANSLATE_NOOP(
                "ApplicationDescription", "Cash book with second currency and VAT/Sales tax") },
        { 135, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "VAT/Sales tax Report") },
        { 400, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Simple table") },
        { 400, 120, QT_TRANSLATE_NOOP("ApplicationDescription", "Address book") },
        { 400, 140, QT_TRANSLATE_NOOP("ApplicationDescription", "Library and collections") },
        { 400, 150, QT_TRANSLATE_NOOP("ApplicationDescription", "Fixed asset register") },
        { 400, 200, QT_TRANSLATE_NOOP("ApplicationDescription", "Payroll") },
        { 400, 400, QT_TRANSLATE_NOOP("ApplicationDescription", "Invoices") },
        { 400, 500, QT_TRANSLATE_NOOP("ApplicationDescription", "Inventory") },
        { 400, 600, QT_TRANSLATE_NOOP("ApplicationDescription", "Time sheet") },
        { 400, 1000, QT_TRANSLATE_NOOP("ApplicationDescription", "CSV Viewer and editor") },
        { 400, 1100, QT_TRANSLATE_NOOP("ApplicationDescription", "File and directory list") },
        { 410, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Qt translations files (.ts)") },
        { 600, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "App System") },
    };
    for (const Descrizione& d : descrizioni) {
        if (d.gruppo == gruppo && d.numero == numero)
            return &d;
    }
    return nullptr;
}

// Types whose data may be merged with each other: 1 cash books, 2 income
// and expense, 3 double entry; 0 for none.
int famigliaMerge(const CartellaAppDes& tipo)
{
    // Types outside these lists get 0 even within a listed group: 110/110 gives 2, but 110/140,
    // with a second currency, gives 0.
    switch (tipo.gruppo) {
    case 130:
        return tipo.numero == 100 || tipo.numero == 110 ? 1 : 0;
    case 110:
        return tipo.numero == 100 || tipo.numero == 110 ? 2 : 0;
    case 100:
        return tipo.numero == 100 || tipo.numero == 110 || tipo.numero == 120 || tipo.numero == 130
            ? 3
            : 0;
    default:
        return 0;
    }
}

} // namespace

KivAction* GruppiApplicazioni::CreaKivAction(
    KivCartella* cartella, const OpzioniCreaCartella& opzioni)
{
    if (!cartella)
        return nullptr;
    // The type is set before the logic is built, so AppSystem receives a document that already has
    // it. It stays set when null is returned, so null does not mean the document is unchanged.
    cartella->GetDatiBase().SetTipo(opzioni.tipo);
    if (opzioni.tipo == CartellaAppDes(600, 100, 100))
        return new AppSystem(cartella, opzioni);
    return nullptr;
}

QString GruppiApplicazioni::GetAppDescrizione(const CartellaAppDes& tipo, const LangModule* lingua)
{
    const Descrizione* d = trovaDescrizione(tipo.gruppo, tipo.numero);
    if (!d)
        return QString();
    // A given module decides the language of the name, independently of the translation the
    // program has installed.
    if (lingua)
        return lingua->translate(ContestoDescrizione, d->testo, nullptr);
    return QCoreApplication::translate(ContestoDescrizione, d->testo);
}

bool GruppiApplicazioni::IsSameTypeForMerge(KivCartella* a, KivCartella* b)
{
    if (!a || !b)
        return false;
    const CartellaAppDes& tipoA = a->GetDatiBase().GetTipo();
    const CartellaAppDes& tipoB = b->GetDatiBase().GetTipo();
    if (tipoA == tipoB)
        return true;
    const int famiglia = famigliaMerge(tipoA);
    // The test against 0 is needed because unrelated types share that value: 110/140 and 130/140
    // both give 0 and must not match. 100/100 and 100/130 both give 3 and do.
    if (famiglia != 0 && famiglia == famigliaMerge(tipoB))
        return true;
    // Within group 400 the numbers do not matter: an address book (400/120) can be merged with an
    // inventory (400/500).
    return tipoA.gruppo == 400 && tipoB.gruppo == 400;
}
