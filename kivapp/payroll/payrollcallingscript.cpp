/*
 * Lets the scripts of a payroll row read other rows while a table is being computed. InitScript
 * installs global functions in the engine; a call passes through a native wrapper to the
 * extension, which turns column names and run modes into field codes and ids, and ends in a scan
 * of the table in progress or of the completed runs. Besides its text, a scan can raise notReady
 * or selfReference. The recalculation must therefore set the current row, group, id and pass
 * before an expression runs, and read both flags after it.
 */
#include "kivapp/payroll/payrollcallingscript.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/payroll/payroll.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>
#include <QTextStream>

#include <cmath>

const char PayrollCallingScript::scriptFileName[] = "payroll.js";

namespace {

const RigaList* righeDi(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

// Ids compare as numbers, so "12.50" and "12.5" name the same run; empty or unreadable text counts
// as 0.
double progressivoDi(const TipoRiga& riga)
{
    return riga.CampoDatiGetString(Payroll::ncdProgressiveId).toDouble();
}

// Every argument as text; a missing or undefined one is empty.
QString argomento(QScriptContext* context, int i)
{
    if (i >= context->argumentCount())
        return QString();
    const QScriptValue valore = context->argument(i);
    // Without this test a script's null would arrive as the text "null" and be looked up as an id
    // or a column.
    if (valore.isUndefined() || valore.isNull())
        return QString();
    return valore.toString();
}

// Whether one ";"-separated entry of the list equals the tag; the sums ask
// this of every row, so it splits nothing.
bool haTag(const QString& lista, const QString& tag)
{
    const QStringView testo(lista);
    int inizio = 0;
    while (true) {
        const int fine = lista.indexOf(QLatin1Char(';'), inizio);
        const int lunghezza = (fine < 0 ? lista.size() : fine) - inizio;
        // For "a;bc;d" and the tag "bc", the entry at 0 has length 1 and is passed over, and the
        // one at 2 has length 2 and matches. The tag "b" finds nothing, as the lengths differ.
        if (lunghezza == tag.size() && testo.mid(inizio, lunghezza) == tag)
            return true;
        if (fine < 0)
            return false;
        inizio = fine + 1;
    }
}

// Reads back the object that InitScript stored as the function's data. A null result makes the
// wrappers answer with an empty value.
PayrollScriptExtention* estensioneDi(QScriptContext* context)
{
    return qobject_cast<PayrollScriptExtention*>(context->callee().data().toQObject());
}

QScriptValue chiamaSumOnColumn(QScriptContext* context, QScriptEngine*)
{
    PayrollScriptExtention* e = estensioneDi(context);
    return e ? e->SumOnColumn(argomento(context, 0), argomento(context, 1), argomento(context, 2))
             : QScriptValue();
}

QScriptValue chiamaSumByTag(QScriptContext* context, QScriptEngine*)
{
    PayrollScriptExtention* e = estensioneDi(context);
    return e ? e->SumByTag(argomento(context, 0), argomento(context, 1), argomento(context, 2))
             : QScriptValue();
}

QScriptValue chiamaSumById(QScriptContext* context, QScriptEngine*)
{
    PayrollScriptExtention* e = estensioneDi(context);
    return e ? e->SumById(argomento(context, 0), argomento(context, 1), argomento(context, 2))
             : QScriptValue();
}

QScriptValue chiamaGetById(QScriptContext* context, QScriptEngine*)
{
    PayrollScriptExtention* e = estensioneDi(context);
    return e ? e->GetById(argomento(context, 0), argomento(context, 1), argomento(context, 2))
             : QScriptValue();
}

} // namespace

PayrollScriptExtention::PayrollScriptExtention(PayrollCallingScript* callingScript, QObject* parent)
    : QObject(parent)
    , callingScript(callingScript)
{
}

// Must be true before the public functions or sumResult go on, since they use both pointers
// without testing them again.
bool PayrollScriptExtention::ready() const
{
    return callingScript && callingScript->payroll;
}

// The scans give empty text for a zero sum, which becomes the number 0 here, so expressions can
// calculate with it. While a row is missing the value is empty instead, and the caller discards
// the expression's result.
QScriptValue PayrollScriptExtention::sumResult(const QString& amount) const
{
    if (callingScript->notReady)
        return QScriptValue();
    return QScriptValue(amount.isEmpty() ? 0.0 : amount.toDouble());
}

// Adds columnSum over the rows whose columnContent is not empty, in the table in progress only.
// The third argument is read as a number, not as a mode: empty or unreadable text gives 0, which
// leaves the run unfiltered.
QScriptValue PayrollScriptExtention::SumOnColumn(
    const QString& columnSum, const QString& columnContent, const QString& progessiveId)
{
    if (!ready())
        return QScriptValue();
    PayrollCallingScript& c = *callingScript;
    const int ncdSum = c.GetColumnNcd(columnSum);
    const int ncdContent = c.GetColumnNcd(columnContent);
    QString somma;
    if (ncdSum > 0)
        somma = c.Function_SumOnColumn(
            true, ncdSum, ncdContent, c.currentGroupId, progessiveId.toDouble());
    return sumResult(somma);
}

namespace {

// The modes of the third argument shared by the sums.
template <typename F> QString sommaPerModo(PayrollCallingScript& c, const QString& modo, F funzione)
{
    // With runs 1, 2 and 3 of a group and run 3 in progress, an empty mode sums run 3, "Previous"
    // run 2, "AllPrevious" runs 1 and 2, and "All" the three together. A number is accepted only
    // when strictly below the previous run, so "1" reads run 1.
    const double corrente = c.currentProgressiveId.toDouble();
    const double precedente = c.GetPreviousProgressiveId(c.currentGroupId, corrente);
    if (modo.isEmpty())
        return funzione(true, corrente);
    if (modo == QLatin1String("Previous"))
        return precedente > 0 ? funzione(false, precedente) : QString();
    if (modo == QLatin1String("All")) {
        const QString attuale = funzione(true, corrente);
        // A partial sum is of no use here, as sumResult drops it once notReady is set.
        if (c.notReady)
            return attuale;
        // The 0 passed as id switches off the run filter, so the completed rows of the group are
        // added whatever their run.
        return CStringNumero::ImportoAddiziona(attuale, funzione(false, 0),
            c.payroll->GetCartella()->GetDatiBase().GetArrotondaImporto());
    }
    if (modo == QLatin1String("AllPrevious"))
        return funzione(false, 0);
    const double p = modo.toDouble();
    if (p > 0 && precedente > p)
        return funzione(false, p);
    return QString();
}

} // namespace

QScriptValue PayrollScriptExtention::SumById(
    const QString& id, const QString& columnSum, const QString& progessiveId)
{
    if (!ready())
        return QScriptValue();
    PayrollCallingScript& c = *callingScript;
    const int ncd = c.GetColumnNcd(columnSum);
    const QString somma = sommaPerModo(c, progessiveId, [&](bool current, double progressivo) {
        return c.Function_SumById(current, ncd, id, c.currentGroupId, progressivo);
    });
    return sumResult(somma);
}

QScriptValue PayrollScriptExtention::SumByTag(
    const QString& tag, const QString& columnSum, const QString& progessiveId)
{
    if (!ready())
        return QScriptValue();
    PayrollCallingScript& c = *callingScript;
    const int ncd = c.GetColumnNcd(columnSum);
    const QString somma = sommaPerModo(c, progessiveId, [&](bool current, double progressivo) {
        return c.Function_SumByTag(current, ncd, tag, c.currentGroupId, progressivo);
    });
    return sumResult(somma);
}

// Takes the same modes as the sums, except that "All" and "AllPrevious" give empty text, since one
// value cannot stand for several runs. The answer is a string, so in a script GetById(...) + 1
// joins "100" and 1 into "1001"; multiplying converts it.
QScriptValue PayrollScriptExtention::GetById(
    const QString& id, const QString& columnName, const QString& progessiveId)
{
    if (!ready())
        return QScriptValue();
    PayrollCallingScript& c = *callingScript;
    const int ncd = c.GetColumnNcd(columnName);
    const double corrente = c.currentProgressiveId.toDouble();
    const double precedente = c.GetPreviousProgressiveId(c.currentGroupId, corrente);
    QString testo;
    if (progessiveId.isEmpty())
        testo = c.Function_GetById(true, ncd, id, c.currentGroupId, corrente);
    else if (progessiveId == QLatin1String("Previous")) {
        if (precedente > 0)
            testo = c.Function_GetById(false, ncd, id, c.currentGroupId, precedente);
    } else if (progessiveId != QLatin1String("All")
        && progessiveId != QLatin1String("AllPrevious")) {
        const double p = progessiveId.toDouble();
        if (p > 0 && precedente > p)
            testo = c.Function_GetById(false, ncd, id, c.currentGroupId, p);
    }
    if (c.notReady)
        return QScriptValue();
    return QScriptValue(testo);
}

PayrollCallingScript::PayrollCallingScript(Payroll* payroll)
    : payroll(payroll)
{
}

// The extension has no parent and the engine holds it under QtOwnership, so nothing else frees it.
PayrollCallingScript::~PayrollCallingScript()
{
    delete extension;
}

PayrollCallingScript* PayrollCallingScript::GetCallingObject(QScriptEngine* engine)
{
    auto* kivScript = dynamic_cast<KivScript*>(engine);
    if (!kivScript)
        return nullptr;
    return dynamic_cast<PayrollCallingScript*>(kivScript->GetCallingObject());
}

void PayrollCallingScript::InitScript(KivScript& engine)
{
    // A second call replaces the extension, so the first one has to be freed here.
    delete extension;
    extension = new PayrollScriptExtention(this, nullptr);
    extensionValue = engine.newQObject(extension, QScriptEngine::QtOwnership);
    const struct
    {
        const char* nome;
        QScriptEngine::FunctionSignature funzione;
    } funzioni[] = {
        { "SumOnColumn", &chiamaSumOnColumn },
        { "SumByTag", &chiamaSumByTag },
        { "SumById", &chiamaSumById },
        { "GetById", &chiamaGetById },
    };
    // Plain functions bound to the extension, so that they answer whatever
    // `this` is in the call.
    for (const auto& f : funzioni) {
        // The 3 is only the declared length of the function; a script may pass fewer arguments,
        // and argomento fills the gaps with empty text.
        QScriptValue funzione = engine.newFunction(f.funzione, 3);
        funzione.setData(extensionValue);
        engine.globalObject().setProperty(QLatin1String(f.nome), funzione);
    }

    // With no document or no readable file the functions installed above are still there, and
    // expressions can use them.
    if (!payroll || !payroll->GetCartella())
        return;
    const QString percorso
        = payroll->GetCartella()->absoluteFilePath(QLatin1String(scriptFileName));
    QFile file(percorso);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QTextStream stream(&file);
    const QString testo = stream.readAll();
    if (testo.isEmpty())
        return;
    // Its result and its errors are of no concern: what it defines is there
    // for the expressions, and an expression that misses it reports that.
    evaluator.Evaluate(engine, testo, QString(), 1, timeLimitMs);
    // An exception left pending would make the first row's script look as if it had failed.
    engine.clearExceptions();
}

QScriptValue PayrollCallingScript::Evaluate(
    KivScript& engine, const QString& expression, bool* stopped)
{
    return evaluator.Evaluate(engine, expression, QString(), 1, timeLimitMs, stopped);
}

// The three fixed names work without a table. Other names are looked up in the columns of
// tabCalcCorrente, even while the formula table is the one being computed. The -1 stands for an
// empty name or a missing table.
int PayrollCallingScript::GetColumnNcd(const QString& columnName) const
{
    if (columnName == QLatin1String("TotalAmount"))
        return Payroll::ncdTotalAmount;
    if (columnName == QLatin1String("BaseAmount"))
        return Payroll::ncdBaseAmount;
    if (columnName == QLatin1String("Quantity"))
        return Payroll::ncdQuantityNumber;
    if (columnName.isEmpty() || !payroll || !payroll->GetTabCalcCorrente())
        return -1;
    return payroll->GetTabCalcCorrente()->GetColonnaNcdByXmlName(columnName);
}

// An empty marker means the row is still to be computed or was put off. A row marked "1" is valid
// in pass 1 and in later passes, so a row can use the rows finished before it in the same pass.
bool PayrollCallingScript::IsPassaggioValid(const TipoRiga& riga, qint32 passaggio) const
{
    const QString marcatore = riga.CampoDatiGetString(Payroll::ncdCalcPassages);
    if (marcatore.isEmpty())
        return false;
    bool ok = false;
    const qlonglong valore = marcatore.toLongLong(&ok, 10);
    return (ok ? valore : 0) <= passaggio;
}

bool PayrollCallingScript::IsTagIncluded(const TipoRiga& riga, const QString& tag) const
{
    // An empty tag would otherwise match rows with no tags, because haTag sees an empty list as
    // one empty entry.
    if (tag.isEmpty())
        return false;
    for (const int ncd : { int(Payroll::ncdTagFix), int(Payroll::ncdTagVariable) }) {
        if (haTag(riga.CampoDatiGetString(ncd), tag))
            return true;
    }
    return false;
}

// Looks among the transactions, not the completed rows: for ids 1, 2.5 and 4 and a given id of 4
// it returns 2.5.
double PayrollCallingScript::GetPreviousProgressiveId(
    const QString& groupId, double progressiveId) const
{
    const RigaList* righe = payroll ? righeDi(payroll->GetTabMov()) : nullptr;
    if (!righe)
        return 0;
    double precedente = 0;
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* r = righe->at(i);
        if (!r || r->CampoDatiGetString(Payroll::ncdCommand) != QLatin1String("Create")
            || r->CampoDatiGetString(Payroll::ncdGroupId) != groupId)
            continue;
        // The progressive id the run of this row carries.
        const qint64 chiave = Payroll::RunKey(r->CampoDatiGetString(Payroll::ncdProgressiveId));
        if (chiave <= 0)
            continue;
        // The id takes the same route as in RicalcolaMovimenti: 12.34567 becomes 12.3456, the
        // value stamped on the rows. With the raw text, the id returned would match no completed
        // row.
        const double p = Payroll::RunKeyText(chiave).toDouble();
        if (p < progressiveId && p > precedente)
            precedente = p;
    }
    return precedente;
}

// Returns the field of the first usable row with this id, group and run. An id that is not found
// gives empty text without raising notReady, so a misspelt id does not hold the row back.
QString PayrollCallingScript::Function_GetById(
    bool current, qint32 ncd, const QString& id, const QString& groupId, double progressiveId)
{
    KDTabDati* tabella = current ? payroll->GetTabellaInCalcolo() : payroll->GetTabCalcCompleto();
    const RigaList* righe = righeDi(tabella);
    if (!righe)
        return QString();
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* r = righe->at(i);
        if (!r || r->CampoDatiGetString(Payroll::ncdIdBase) != id)
            continue;
        if (r->CampoDatiGetString(Payroll::ncdGroupId) != groupId
            || progressivoDi(*r) != progressiveId)
            continue;
        // Comes before the marker test because the current row is already marked and would pass as
        // computed.
        if (current && i == currentRow) {
            selfReference = true;
            return QString();
        }
        // The scan goes on to other rows with the same id, but the flag stays up and GetById then
        // answers with an empty value.
        if (current && !IsPassaggioValid(*r, passNumber)) {
            notReady = true;
            continue;
        }
        return r->CampoDatiGetString(ncd);
    }
    return QString();
}

// Picks the rows by id, tag or filled column, then by group and run, and adds ncdSum. The flags
// matter only for the table in progress: completed rows are added without looking at their
// markers.
QString PayrollCallingScript::sum(bool current, qint32 ncdSum, Selezione selezione,
    const QString& chiave, qint32 ncdContent, const QString& groupId, double progressiveId)
{
    KDTabDati* tabella = current ? payroll->GetTabellaInCalcolo() : payroll->GetTabCalcCompleto();
    const RigaList* righe = righeDi(tabella);
    if (!righe)
        return QString();
    const CArrotonda arrotonda = payroll->GetCartella()->GetDatiBase().GetArrotondaImporto();
    // Rounded after every addition, as the amounts are summed one by one.
    CDecimal somma;
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* r = righe->at(i);
        if (!r)
            continue;
        switch (selezione) {
        case Selezione::Id:
            if (r->CampoDatiGetString(Payroll::ncdIdBase) != chiave)
                continue;
            break;
        case Selezione::Tag:
            if (!IsTagIncluded(*r, chiave))
                continue;
            break;
        case Selezione::Contenuto:
            if (r->CampoDatiGetString(ncdContent).isEmpty())
                continue;
            break;
        }
        // This ends the whole table, so a row that sums a tag must not carry that tag itself, and
        // a row using SumOnColumn must have the content column empty.
        if (current && i == currentRow) {
            selfReference = true;
            return QString();
        }
        // Sums by id over every group when no group is asked for.
        const bool tuttiGruppi = selezione == Selezione::Id && groupId.isEmpty();
        if (!tuttiGruppi && r->CampoDatiGetString(Payroll::ncdGroupId) != groupId)
            continue;
        // An id of 0 means every run, which "AllPrevious" and SumOnColumn without a third argument
        // rely on.
        if (progressiveId != 0 && progressivoDi(*r) != progressiveId)
            continue;
        if (current && !IsPassaggioValid(*r, passNumber)) {
            // A column sum passes over rows not computed yet instead of waiting for them, so its
            // result depends on row order: rows further down that are still to be computed are
            // left out. Sums by id or tag put the row off.
            if (selezione != Selezione::Contenuto)
                notReady = true;
            continue;
        }
        const QString valore = r->CampoDatiGetString(ncdSum);
        if (valore.isEmpty())
            continue;
        // A text that is no number adds nothing.
        const CDecimal importo(valore);
        if (importo.IsFinite())
            somma = (somma += importo).Arrotonda(arrotonda);
    }
    // A zero total and no matching row give the same empty text, so a caller cannot tell them
    // apart.
    return somma.IsZero() ? QString() : somma.GetAsQString(arrotonda, false);
}

// The key is unused here, because rows are chosen by ncdContent being filled. The other two sums
// do the reverse and pass 0 as ncdContent.
QString PayrollCallingScript::Function_SumOnColumn(
    bool current, qint32 ncdSum, qint32 ncdContent, const QString& groupId, double progressiveId)
{
    return sum(
        current, ncdSum, Selezione::Contenuto, QString(), ncdContent, groupId, progressiveId);
}

// An empty groupId widens this sum to every group, which the sums by tag and by column do not do:
// there it matches only rows without a group.
QString PayrollCallingScript::Function_SumById(
    bool current, qint32 ncdSum, const QString& id, const QString& groupId, double progressiveId)
{
    return sum(current, ncdSum, Selezione::Id, id, 0, groupId, progressiveId);
}

QString PayrollCallingScript::Function_SumByTag(
    bool current, qint32 ncdSum, const QString& tag, const QString& groupId, double progressiveId)
{
    return sum(current, ncdSum, Selezione::Tag, tag, 0, groupId, progressiveId);
}
