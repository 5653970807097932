// The recalculations of a payroll: the formula rows computed in passes from
// their scripts and operators, and the runs the transactions ask for.
#include "kivapp/payroll/payroll.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "kivapp/payroll/payrollcallingscript.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/kivscript.h"

#include <QScriptValue>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

// A null table gives a null list, so callers test one pointer and cover both cases.
RigaList* righeDi(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

// The largest run key that still fits: beyond it the key would overflow.
constexpr double chiaveMassima = 9.0e18;

} // namespace

// Scales the id by 10000 and cuts the rest, so four decimals count and different spellings share a
// key: "12.5" and "12.50" both give 125000. Text that is no number, zero, a negative or a too
// large id gives 0, which callers take as no run.
qint64 Payroll::RunKey(const QString& progressiveId)
{
    const double valore = progressiveId.toDouble() * 10000.0;
    if (!std::isfinite(valore) || valore <= 0 || valore >= chiaveMassima)
        return 0;
    return qint64(std::trunc(valore));
}

// The way back from RunKey, with one spelling per key: 125000 splits into 12 and 5000 and becomes
// "12.5", 120000 becomes "12". Rows and lookups both use this text, so the doubles read from it
// compare equal.
QString Payroll::RunKeyText(qint64 key)
{
    const bool negativo = key < 0;
    // Adding 1 before negating keeps the lowest qint64 from overflowing: for -5, -(-4) is 4, and
    // the 1 is given back in the unsigned type.
    const quint64 assoluto = negativo ? quint64(-(key + 1)) + 1 : quint64(key);
    QString testo = QString::number(assoluto / 10000);
    const quint64 decimali = assoluto % 10000;
    if (decimali) {
        // Without the padding 120005 would come out as 12.5 instead of 12.0005.
        QString parte = QStringLiteral("%1").arg(decimali, 4, 10, QLatin1Char('0'));
        while (parte.endsWith(QLatin1Char('0')))
            parte.chop(1);
        testo += QLatin1Char('.') + parte;
    }
    return negativo ? QLatin1Char('-') + testo : testo;
}

// Computes the formula rows in place, with no transaction applied. RicalcolaMovimenti copies
// whatever these rows hold as the start of its runs.
void Payroll::RicalcolaFormule()
{
    if (!tabFormula)
        return;
    // The views show the new values only when told.
    tabFormula->NotifyViewBeginResetTable();
    RicalcolaTabella(tabFormula);
    tabFormula->NotifyViewEndResetTable();
}

// Rebuilds both calculation tables: for each run it loads a fresh copy of the formula rows into
// tabCalcCorrente, applies the transactions, computes, and appends the rows to tabCalcCompleto.
// The lists are tested before the view resets begin, so an early return leaves no reset open.
void Payroll::RicalcolaMovimenti()
{
    RigaList* formule = righeDi(tabFormula);
    RigaList* movimenti = righeDi(tabMov);
    RigaList* corrente = righeDi(tabCalcCorrente);
    RigaList* completo = righeDi(tabCalcCompleto);
    if (!formule || !movimenti || !corrente || !completo)
        return;

    // The set merges repeated requests for a run and sorts by number, not text, so run 2 comes
    // before run 10.
    std::map<QString, std::set<qint64>> esecuzioni;
    for (int i = 0; i < movimenti->count(); ++i) {
        const TipoRiga* r = movimenti->at(i);
        if (!r || r->CampoDatiGetString(ncdCommand) != QLatin1String("Create"))
            continue;
        const QString gruppo = r->CampoDatiGetString(ncdGroupId);
        const QString progressivo = r->CampoDatiGetString(ncdProgressiveId);
        const qint64 chiave = RunKey(progressivo);
        if (gruppo.isEmpty() || chiave <= 0)
            continue;
        esecuzioni[gruppo].insert(chiave);
    }

    tabCalcCorrente->NotifyViewBeginResetTable();
    tabCalcCompleto->NotifyViewBeginResetTable();
    // The lists keep their type: only the rows go.
    corrente->EveryDelete();
    completo->EveryDelete();
    for (const auto& gruppo : esecuzioni) {
        // The ascending order matters: scripts read earlier runs from tabCalcCompleto, so a run
        // must be appended there before the next one of its group starts.
        for (const qint64 chiave : gruppo.second) {
            *corrente = *formule;
            const QString testoProgressivo = RunKeyText(chiave);
            const double progressivo = testoProgressivo.toDouble();
            // The script scans filter by the group and id stamped here, so both must be in place
            // before anything is computed.
            for (int i = 0; i < corrente->count(); ++i) {
                TipoRiga r;
                corrente->RigaGet(i, r);
                r.protezione = TipoRiga::Protetta;
                r.CampoDatiSet(ncdGroupId, gruppo.first);
                r.CampoDatiSet(ncdProgressiveId, testoProgressivo);
                corrente->RigaSet(i, r);
            }
            // Commands go before the computation because they change what it reads: numbers, tags
            // and the rows themselves.
            Ricalcola_EseguiCommands(tabMov, tabCalcCorrente, gruppo.first, progressivo);
            RicalcolaTabella(tabCalcCorrente);
            for (int i = 0; i < corrente->count(); ++i) {
                if (const TipoRiga* r = corrente->at(i))
                    completo->AddRiga(*r, false);
            }
        }
    }
    tabCalcCorrente->NotifyViewEndResetTable();
    tabCalcCompleto->NotifyViewEndResetTable();
}

// Applies the transactions in table order, each to the first calculation row with its ncdIdBase,
// so of two Set rows on one column the later wins. The row is looked up again for each
// transaction, so a command can target a row that an earlier Duplicate inserted.
void Payroll::Ricalcola_EseguiCommands(
    KDTabDati* movimenti, KDTabDati* calcolo, QString groupId, double progressiveId)
{
    RigaList* righeMov = righeDi(movimenti);
    RigaList* righeCalcolo = righeDi(calcolo);
    if (!righeMov || !righeCalcolo)
        return;
    for (int i = 0; i < righeMov->count(); ++i) {
        TipoRiga mov;
        if (!righeMov->RigaGet(i, mov))
            continue;
        const QString idBase = mov.CampoDatiGetString(ncdIdBase);
        const QString gruppo = mov.CampoDatiGetString(ncdGroupId);
        const double p = mov.CampoDatiGetString(ncdProgressiveId).toDouble();
        const bool permanente = !mov.CampoDatiGetString(ncdPermanent).isEmpty();
        // With run 4 in progress, a row with id 4 or with none applies if its group is empty or
        // the run's. A row with id 3 needs the permanent mark, and one with id 5 does not apply.
        const bool riguarda
            = ((gruppo.isEmpty() || gruppo == groupId) && (p == 0 || p == progressiveId))
            || (p != 0 && p < progressiveId && permanente);
        if (!riguarda || idBase.isEmpty())
            continue;
        int indice = -1;
        for (int j = 0; j < righeCalcolo->count() && indice < 0; ++j) {
            const TipoRiga* r = righeCalcolo->at(j);
            if (r && r->CampoDatiGetString(ncdIdBase) == idBase)
                indice = j;
        }
        if (indice < 0)
            continue;
        TipoRiga riga;
        righeCalcolo->RigaGet(indice, riga);
        // Duplicate inserts below indice, so the index still names the row being written back.
        if (Ricalcola_EseguiCommandsRiga(mov, calcolo, riga))
            righeCalcolo->RigaSet(indice, riga);
    }
}

bool Payroll::Ricalcola_EseguiCommandsRiga(
    TipoRiga& rigaMov, KDTabDati* calcolo, TipoRiga& rigaCalcolo)
{
    const QString comando = rigaMov.CampoDatiGetString(ncdCommand);
    const QString valore = rigaMov.CampoDatiGetString(ncdVariableValue);
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // Include needs no value, so it comes before the test for an empty one. The other commands do
    // nothing without a value, hence a Set cannot blank a field.
    if (comando == QLatin1String("Include")) {
        rigaCalcolo.CampoDatiSet(ncdCalcInclude, QStringLiteral("1"));
        return true;
    }
    if (valore.isEmpty())
        return false;
    if (comando == QLatin1String("Set")) {
        const QString colonna = rigaMov.CampoDatiGetString(ncdColumnName);
        if (colonna == QLatin1String("Value") || colonna == QLatin1String("Description")) {
            rigaCalcolo.CampoDatiSet(
                colonna == QLatin1String("Value") ? ncdVariableValue : ncdDescription, valore);
            return true;
        }
        // A number set here lasts only if the row has no script for that field, since
        // RicalcolaTabella_EvaluateScriptToNumber empties the field before running one.
        int ncd = 0;
        if (colonna == QLatin1String("BaseAmount"))
            ncd = ncdBaseAmount;
        else if (colonna == QLatin1String("Factor"))
            ncd = ncdFactorNumber;
        else if (colonna == QLatin1String("Quantity"))
            ncd = ncdQuantityNumber;
        if (!ncd)
            return false;
        // The value is text as the user typed it: read whole, or named and
        // left out rather than stored as a figure cut out of it.
        const QString numero = TipoDefCampo::readTypedNumber(valore);
        if (numero.isNull()) {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    TipoDefCampo::GetResourceMessErr(ERRCD_VALNUMERICO), valore, GetCartella());
            return false;
        }
        rigaCalcolo.CampoDatiSet(ncd, CStringNumero::ConvFromQString(numero, arrotonda, false));
        return true;
    }
    if (comando == QLatin1String("AddTag") || comando == QLatin1String("RemoveTag")) {
        const QString tag = rigaCalcolo.CampoDatiGetString(ncdTagVariable);
        QStringList parti = tag.split(QLatin1Char(';'));
        // Tags compare as whole entries: "a" is not present in "ab;c", so AddTag makes it
        // "ab;c;a".
        const bool presente = parti.contains(valore);
        if (comando == QLatin1String("AddTag")) {
            if (presente)
                return false;
            rigaCalcolo.CampoDatiSet(
                ncdTagVariable, tag.isEmpty() ? valore : tag + QLatin1Char(';') + valore);
            return true;
        }
        if (!presente)
            return false;
        parti.removeAll(valore);
        rigaCalcolo.CampoDatiSet(ncdTagVariable, parti.join(QLatin1Char(';')));
        return true;
    }
    // The value is the id of the new row. The scan goes on past the source row because a row
    // anywhere with that id cancels the command, so repeating a Duplicate adds nothing.
    if (comando == QLatin1String("Duplicate")) {
        RigaList* righe = righeDi(calcolo);
        if (!righe)
            return false;
        const QString idBase = rigaMov.CampoDatiGetString(ncdIdBase);
        int indice = -1;
        for (int j = 0; j < righe->count(); ++j) {
            const TipoRiga* r = righe->at(j);
            if (!r)
                continue;
            if (r->CampoDatiGetString(ncdIdBase) == valore)
                return false;
            if (indice < 0 && r->CampoDatiGetString(ncdIdBase) == idBase)
                indice = j;
        }
        if (indice < 0)
            return false;
        // The copy carries the changes of the commands applied so far, and the group and run
        // already stamped on the source.
        TipoRiga copia = rigaCalcolo;
        copia.CampoDatiSet(ncdIdBase, valore);
        righe->InsertRigaAt(indice + 1, copia, true);
        return true;
    }
    return false;
}

// Computes a table in passes, putting off a row that needs one not computed yet. If row 0 needs
// row 1, pass 1 finishes only row 1, pass 2 finishes row 0, and pass 3 finds nothing to do and
// ends the loop. Rows that need each other are put off up to maxPassaggi and keep their stored
// values.
void Payroll::RicalcolaTabella(KDTabDati* tabella)
{
    RigaList* righe = righeDi(tabella);
    if (!righe)
        return;
    // Both members are put back at the end, so a recalculation started inside another leaves the
    // outer one with its own table and state.
    KDTabDati* esterna = tabellaInCalcolo;
    PayrollCallingScript* statoEsterno = callingScript;
    tabellaInCalcolo = tabella;

    // The engine goes first: its functions point into the calling object.
    auto stato = std::make_unique<PayrollCallingScript>(this);
    auto engine = std::make_unique<KivScript>(GetCartella());
    engine->SetCallingObject(stato.get());
    callingScript = stato.get();
    stato->InitScript(*engine);

    // A marker left from an earlier computation, or copied along with the formula rows, would make
    // a row look finished.
    righe->CampoDatiVuotaTutti(ncdCalcPassages);

    bool interrotta = false;
    for (int passaggio = 1; passaggio <= maxPassaggi && !interrotta; ++passaggio) {
        if (righe->count() == 0)
            break;
        stato->passNumber = passaggio;
        const QString testoPassaggio = QString::number(passaggio);
        bool cambiato = false;
        for (int i = 0; i < righe->count() && !interrotta; ++i) {
            TipoRiga riga;
            righe->RigaGet(i, riga);
            if (!riga.CampoDatiGetString(ncdCalcPassages).isEmpty())
                continue;
            // The marker goes into the copy too, because RigaSet writes the whole copy back and
            // would otherwise erase it from the list.
            righe->CampoDatiSet(i, ncdCalcPassages, testoPassaggio);
            riga.CampoDatiSet(ncdCalcPassages, testoPassaggio);
            stato->currentRow = i;
            stato->notReady = false;
            stato->currentGroupId = riga.CampoDatiGetString(ncdGroupId);
            stato->currentProgressiveId = riga.CampoDatiGetString(ncdProgressiveId);
            bool rimandata = false;
            // Results stay in the copy until RigaSet, so a row put off at its second script stores
            // nothing and runs its scripts again from the first in the next pass.
            for (const auto& script : { std::make_pair(ncdBaseScript, ncdBaseAmount),
                     std::make_pair(ncdQuantityScript, ncdQuantityNumber),
                     std::make_pair(ncdFactorScript, ncdFactorNumber) }) {
                if (!RicalcolaTabella_EvaluateScriptToNumber(
                        *engine, riga, script.first, script.second)) {
                    // This ends the whole table, not just the row: rows not finished by now keep
                    // their stored values.
                    interrotta = true;
                    break;
                }
                if (stato->notReady) {
                    rimandata = true;
                    break;
                }
            }
            if (interrotta)
                break;
            if (rimandata) {
                righe->CampoDatiVuota(i, ncdCalcPassages);
                // A row put off counts as a change, so the loop goes on while rows are waiting.
                cambiato = true;
                continue;
            }
            RicalcolaSemplice_FaiTotaliRiga(riga);
            righe->RigaSet(i, riga);
            cambiato = true;
        }
        if (!cambiato)
            break;
    }
    engine.reset();
    stato.reset();
    callingScript = statoEsterno;
    tabellaInCalcolo = esterna;
}

// False tells the caller to end the table: a self reference, or an engine with no
// PayrollCallingScript. True covers the rest, including a row that is not ready, which the caller
// must read from stato->notReady.
bool Payroll::RicalcolaTabella_EvaluateScriptToNumber(
    KivScript& engine, TipoRiga& riga, int ncdScript, int ncdValore)
{
    PayrollCallingScript* stato = PayrollCallingScript::GetCallingObject(&engine);
    if (!stato)
        return false;
    const QString script = riga.CampoDatiGetString(ncdScript);
    // With no script, a number typed or put there by a Set command stays.
    if (script.isEmpty())
        return true;
    riga.CampoDatiVuota(ncdValore);
    bool interrotto = false;
    const QScriptValue risultato = stato->Evaluate(engine, script, &interrotto);
    // Both flags are read before the failure test, because a function that raises one answers with
    // an empty value, and the expression may then throw or give a meaningless figure. Clearing the
    // exceptions keeps them from counting against the next script.
    if (stato->selfReference) {
        engine.clearExceptions();
        return false;
    }
    if (stato->notReady) {
        engine.clearExceptions();
        riga.CampoDatiVuota(ncdCalcPassages);
        return true;
    }
    // A stopped, failing or invalid script leaves the value empty.
    if (interrotto || engine.hasUncaughtException() || risultato.isError()) {
        engine.clearExceptions();
        return true;
    }
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    const QString testo = risultato.isValid() ? risultato.toString() : QString();
    const bool vuoto = risultato.isString() && testo.isEmpty();
    // NaN and the infinities are no amount, whatever their text reads as.
    const bool numero = risultato.isNumber() ? std::isfinite(risultato.toNumber())
                                             : CDecimal::IsStringNumberValid(testo);
    if (!vuoto && numero)
        riga.CampoDatiSet(ncdValore, CDecimal(testo).GetAsQString(arrotonda, false));
    return true;
}

// Works left to right with no operator precedence: 100 + 5 * 2 gives 105, then 210. The
// intermediate amount is already rounded when the factor is applied. It must run after the
// scripts, whose numbers it reads.
void Payroll::RicalcolaSemplice_FaiTotaliRiga(TipoRiga& riga)
{
    const QString base = riga.CampoDatiGetString(ncdBaseAmount);
    const QString quantita = riga.CampoDatiGetString(ncdQuantityNumber);
    const QString operatoreQuantita = riga.CampoDatiGetString(ncdQuantityOperator);
    const QString operatoreFattore = riga.CampoDatiGetString(ncdFactorOperator);
    const QString fattore = riga.CampoDatiGetString(ncdFactorNumber);
    riga.CampoDatiVuota(ncdTotalAmount);
    QString intermedio;
    RicalcolaSemplice_CalcolaFattore(base, operatoreQuantita, quantita, intermedio);
    QString totale;
    RicalcolaSemplice_CalcolaFattore(intermedio, operatoreFattore, fattore, totale);
    riga.CampoDatiSet(ncdTotalAmount, totale);
}

// The result is cleared first, so an unknown operator returns false and leaves it empty. An empty
// operator does not pass valore1 on.
bool Payroll::RicalcolaSemplice_CalcolaFattore(
    QString valore1, QString operatore, QString valore2, QString& risultato)
{
    risultato.clear();
    CDecimal a(valore1);
    const CDecimal b(valore2);
    if (operatore == QLatin1String("*"))
        a *= b;
    else if (operatore == QLatin1String("+"))
        a += b;
    else if (operatore == QLatin1String("-"))
        a -= b;
    else if (operatore == QLatin1String("/")) {
        // A zero divisor leaves valore1 as it is: 50 / 0 gives 50.
        if (!b.IsZero())
            a /= b;
    } else if (operatore == QLatin1String("%")) {
        // A percentage, not a remainder: 200 % 5 is 200 * 5 / 100, that is 10.
        a *= b;
        a /= CDecimal(QStringLiteral("100"));
    } else if (operatore.isEmpty())
        a = CDecimal(QString());
    else
        return false;
    risultato = a.GetAsQString(GetCartella()->GetDatiBase().GetArrotondaImporto(), false);
    return true;
}
