/*
 * Reads a chart in one pass over its rows and then works on the code lists it gathered. For each
 * of the four base classes the pass keeps the codes shared by its accounts, the codes passed by at
 * least one of them, and the tops where their chains end. The shared lists then give both profit
 * groups and the zero-difference group, and the tops show where a class splits into separate sums.
 * Codes become row indexes through the walk, so beginReading must succeed before a lookup means
 * anything.
 */
#include "kivapp/contbase/chart/strutturapianoconti.h"

#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <array>

namespace {

constexpr int classi = 4;

// Keeps the order and length of the code list, so an undefined code leaves its -1 in place instead
// of shifting the later rows.
QList<int> rowsOf(const ChartWalk& walk, const QStringList& codici)
{
    QList<int> righe;
    for (const QString& codice : codici)
        righe.append(walk.findRow(codice));
    return righe;
}

// The last code of a chain is its top. The empty test is needed because last() must not be called
// on an empty list.
void eraseLast(std::set<QString>& insieme, const QStringList& catena)
{
    if (!catena.isEmpty())
        insieme.erase(catena.last());
}

} // namespace

StrutturaPianoConti::StrutturaPianoConti(int ncdGruppo, int ncdGr, int ncdBClasse, int ncdConto)
    : ChartStructure(ncdGruppo, ncdGr)
    , ncdBClasse(ncdBClasse)
    , ncdConto(ncdConto)
{
}

StrutturaPianoConti::StrutturaPianoConti()
    : StrutturaPianoConti(1010, 1014, 0, 0)
{
}

void StrutturaPianoConti::InserisciErroriSommatoriaSpezzata(const std::set<QString>& codici)
{
    for (const QString& codice : codici) {
        const int riga = walk.findRow(codice);
        // A code with a row gets a warning placed on that row. An undefined code has no row to
        // point at, so the message carries the code as text and -1 as its row.
        if (riga >= 0)
            errori.append(TipoMessaggio(DoppiaMsg(DoppiaMsg::wrnReportGruppo1234SenzaGr, -1),
                QString(), nullptr, nullptr, riga, ncdGr));
        else
            errori.append(TipoMessaggio(
                ContaMsg(ContaMsg::errGruppoNonTrovato, -1), codice, nullptr, nullptr, -1, ncdGr));
    }
}

bool StrutturaPianoConti::SommatoriaNonUsataPer1234(
    RigaList& righe, QString codice, bool soloBilancio) const
{
    const QStringList classiUsate = soloBilancio
        ? QStringList { QStringLiteral("1"), QStringLiteral("2") }
        : QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
              QStringLiteral("4") };
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* riga = righe.at(i);
        // One matching row settles the answer. With soloBilancio set, a class 3 row adding into
        // codice does not count as use.
        if (riga->CampoDatiGetString(ncdGr) == codice
            && classiUsate.contains(riga->CampoDatiGetString(ncdBClasse)))
            return false;
    }
    return true;
}

bool StrutturaPianoConti::LeggiRighe(RigaList& righe)
{
    // Cleared before the early return, so a failed reading leaves no row indexes from the previous
    // list.
    righeUtileBilancio.clear();
    righeUtileCE.clear();
    if (!beginReading(righe))
        return false;

    std::array<QStringList, classi> catene;
    std::array<QStringList, classi> unioni;
    // Tells a class with no account yet from one whose shared chain has run empty; otherwise the
    // next account would start the chain afresh and hide the break.
    std::array<bool, classi> iniziate {};
    std::array<std::set<QString>, classi> cime;
    const int n = righe.count();
    WaitToolAccess attesa(n);
    for (int i = 0; i < n; ++i) {
        if (WaitTool* tool = attesa.GetWaitTool())
            tool->Step(1);
        const TipoRiga* riga = righe.at(i);
        const QString bClasse = riga->CampoDatiGetString(ncdBClasse);
        const QString conto = riga->CampoDatiGetString(ncdConto);
        const bool ordinario = TipoContiBase::GetTipoConto(conto) == TipoContiBase::CONTO_NORMALE;
        const int classe = CStringNumero::ConvToi(bClasse);
        // The range test also protects the array index taken from classe - 1 below.
        if (ordinario && classe >= 1 && classe <= classi) {
            int loop = -1;
            // Must come before sumChain, which stops at the zero-difference code. A failed search
            // leaves the code empty, so the next account tries again.
            if (walk.zeroCode.isEmpty()) {
                walk.findZero(righe, i, &loop);
                recordLoop(loop);
            }
            const QStringList catena = walk.sumChain(righe, i, &loop);
            recordLoop(loop);
            const size_t c = size_t(classe - 1);
            if (!iniziate[c]) {
                iniziate[c] = true;
                catene[c] = catena;
                unioni[c] = catena;
            } else {
                catene[c] = ChartWalk::merge(catene[c], catena);
                unioni[c] = ChartWalk::unite(unioni[c], catena);
            }
            if (!catena.isEmpty())
                cime[c].insert(catena.last());
            if (riga->CampoDatiGetString(ncdGr).isEmpty())
                errori.append(TipoMessaggio(DoppiaMsg(DoppiaMsg::wrnReportBClasse1234SenzaGr, -1),
                    conto, nullptr, nullptr, i, ncdGr));
        }
        // Only a blank class is reported here: an account with class 5 is neither summed nor given
        // a message.
        if (ordinario && bClasse.isEmpty())
            errori.append(TipoMessaggio(DoppiaMsg(DoppiaMsg::wrnContoNormaleSenzaClasse, -1), conto,
                nullptr, nullptr, i, ncdBClasse));
    }

    // If the shared chains are 1,R,Z and 2,R,Z against 3,E,Z and 4,E,Z, merging leaves R,Z on this
    // side, and taking off the other side leaves R. The same steps give E for the income statement
    // and Z for the whole chart.
    QStringList p = ChartWalk::merge(catene[0], catene[1]);
    p = ChartWalk::subtract(p, catene[2]);
    p = ChartWalk::subtract(p, catene[3]);
    righeUtileBilancio = rowsOf(walk, p);
    QStringList q = ChartWalk::merge(catene[2], catene[3]);
    // Takes off the unions, so a group passed by even one account of class 1 or 2 drops out.
    q = ChartWalk::subtract(q, unioni[1]);
    q = ChartWalk::subtract(q, unioni[0]);
    righeUtileCE = rowsOf(walk, q);

    const QStringList r = ChartWalk::merge(
        ChartWalk::merge(ChartWalk::merge(catene[0], catene[1]), catene[2]), catene[3]);
    if (r.isEmpty()) {
        walk.zeroRow = -1;
        walk.zeroCode.clear();
    } else {
        walk.zeroRow = GetRigaGruppo(r.last());
        walk.zeroCode = r.first();
    }

    // The tops that legitimately end the other side's chains are not broken.
    const std::array<std::array<const QStringList*, 2>, classi> altraParte { {
        { { &catene[1], &q } },
        { { &catene[0], &q } },
        { { &catene[3], &p } },
        { { &catene[2], &p } },
    } };
    for (size_t c = 0; c < size_t(classi); ++c) {
        // Fewer than two tops means the accounts of the class do not split.
        if (cime[c].size() < 2)
            continue;
        for (const QStringList* catena : altraParte[c])
            eraseLast(cime[c], *catena);
        InserisciErroriSommatoriaSpezzata(cime[c]);
    }
    // Tested apart from the messages, because a missing zero-difference group records none by
    // itself here.
    if (walk.zeroCode.isEmpty())
        return false;
    return !Errori();
}
