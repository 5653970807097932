// The last budget step of the journal builder: every unfolded budget row
// gets its amount (quantity times price, or a formula on the legacy script
// engine), is completed by its engine like an edited transaction and is
// posted. Made for the builder with the script objects and both engines.
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"

#include "base/document/kivcartella.h"
#include "base/services/commandrun.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "kivapp/filtri/scriptobjects/doccontabase.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/scriptevaluationthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QScriptEngine>
#include <QSet>

#include <utility>

using JT = JournalTransactions;

namespace {

constexpr int ncdData = 1010;
constexpr int ncdQuantity = 1035;
constexpr int ncdUnitPrice = 1037;
constexpr int ncdFormula = 1066;
constexpr int ncdFormulaCurrency = 1067;
constexpr int ncdIncome = 1351;
constexpr int ncdExpenses = 1352;
constexpr int ncdAmount = 1352;
constexpr int ncdExchangeCurrency = 1370;
constexpr int ncdAmountCurrency = 1371;
constexpr int ncdExchangeRate = 1372;
constexpr int ncdExchangeMultiplier = 1373;
constexpr int ncdRate = 1014;
constexpr int ncdMultiplier = 1013;
constexpr int budgetTableId = 106;
constexpr int documentsTableId = 60;
constexpr int ncdDocumentsRowId = 100;
constexpr int ncdDocumentsAttachments = 105;
constexpr int timeLimitMs = 2000;
// All formulas of one build together: endless formulas on many rows would
// otherwise hold a build, and a batch run nobody can cancel, for minutes.
constexpr qint64 defaultTotalTimeLimitMs = 10000;
qint64 totalTimeLimitMs = defaultTotalTimeLimitMs;

// The engine, its API objects and the thread its evaluations run on, for
// one budget build. GUI thread.
struct BudgetEngine
{
    // A formula's messages reach the message list after its evaluation.
    BudgetEngine() { evaluator.SetTakesCallsAfterEvaluation(true); }

    QScriptEngine engine;
    ScriptEvaluationThread evaluator;
    ScriptObjects::Kivara* kivara = nullptr;
    ScriptObjects::DocContaBase* document = nullptr;
    // Formulas of rows the limit stopped (origin row, "$", formula column):
    // their further evaluations in this build are not run again.
    QSet<QString> stopped;
    // Time the build's evaluations took so far.
    qint64 spentMs = 0;
    // The engine ran out of memory and is used no more.
    bool outOfMemory = false;

    const qint64 totalLimitMs = totalTimeLimitMs;

    bool exhausted() const { return outOfMemory || spentMs >= totalLimitMs; }
    int nextLimitMs() const { return int(qBound<qint64>(0, totalLimitMs - spentMs, timeLimitMs)); }
};

// Set while Budget_RisolviFormule runs: the overloads share it through here
// because the builder keeps no script state of its own.
thread_local BudgetEngine* currentBudgetEngine = nullptr;

QString tr(const char* text)
{
    return QCoreApplication::translate("JTransactionsCreaSingleFile", text);
}

QScriptValue evaluateGuarded(
    QScriptEngine& engine, const QString& text, const QString& fileName, bool* stopped)
{
    BudgetEngine* budget = currentBudgetEngine;
    if (budget && &budget->engine == &engine) {
        QElapsedTimer clock;
        clock.start();
        const QScriptValue result = budget->evaluator.Evaluate(
            engine, text, fileName, 1, budget->nextLimitMs(), stopped, &budget->outOfMemory);
        budget->spentMs += clock.elapsed();
        return result;
    }
    ScriptEvaluationThread evaluator;
    evaluator.SetTakesCallsAfterEvaluation(true);
    bool outOfMemory = false;
    const QScriptValue result
        = evaluator.Evaluate(engine, text, fileName, 1, timeLimitMs, stopped, &outOfMemory);
    if (outOfMemory && stopped)
        *stopped = true;
    return result;
}

// The message of a failed evaluation. A thrown value that is no error
// object (throw 5) has no text and line of its own: the engine's are used.
QString errorMessage(const QScriptEngine& engine, const QScriptValue& result, const QString& file)
{
    const QScriptValue error = engine.hasUncaughtException() ? engine.uncaughtException() : result;
    if (error.isError())
        return JsScriptMsg::GetFormattetErrorMsg(error, file);
    JsScriptMsg msg(
        file.isEmpty() ? JsScriptMsg::ERROR_SCRIPT_ENGINE : JsScriptMsg::ERROR_SCRIPT_ENGINE_FILE,
        -1);
    msg.addArg(error.toString());
    if (!file.isEmpty())
        msg.addArg(file);
    msg.addArg(engine.uncaughtExceptionLineNumber());
    return msg;
}

// The engine of the build ran out of memory: it is touched no more.
bool engineSpent(const QScriptEngine& engine)
{
    return currentBudgetEngine && &currentBudgetEngine->engine == &engine
        && currentBudgetEngine->outOfMemory;
}

void addMessage(const QString& text, KivDataUnit* table, int row, int column)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, table, row, column);
}

// A stop by the limits is said once: an export builds the journal several
// times, and each build would stop the same formula again.
void addMessageOnce(const QString& text, KivDataUnit* table, int row, int column)
{
    MsgMgr* messages = ToolMgr::msgMgr;
    if (!messages)
        return;
    for (const TipoMessaggio& m :
        messages->GetListaMessaggi(table ? table->GetCartella() : nullptr)) {
        if (m.dataUnit == table && m.nrRiga == row && m.nrColonna == column && m.testo == text)
            return;
    }
    messages->Aggiungi(text, table, row, column);
}

// The journal builder's budget formulas.
class JournalPassBudgetFormulas : public JTransactionsCreaSingleFile::Pass
{
public:
    using Pass::Pass;
    static void SetBudgetFormulasTotalTimeLimit(int ms);
    void Budget_RisolviFormule();
    void Budget_RisolviFormule(QScriptEngine& engine);
    bool Budget_RisolviFormule_GetAmount(QScriptEngine& engine, QString formula, TipoRiga& row,
        QSet<QString>& reported, bool refuseNegative, int formulaColumn, int targetColumn);
};

[[maybe_unused]] const bool passesOfBudgetFormulas = [] {
    JTransactionsCreaSingleFile::ModulePasses& passes = JTransactionsCreaSingleFile::Passes();
    passes.setBudgetFormulasTotalTimeLimit
        = &JournalPassBudgetFormulas::SetBudgetFormulasTotalTimeLimit;
    passes.budgetRisolviFormule = [](JTransactionsCreaSingleFile& builder) {
        JournalPassBudgetFormulas(builder).Budget_RisolviFormule();
    };
    passes.budgetRisolviFormuleEngine
        = [](JTransactionsCreaSingleFile& builder, QScriptEngine& engine) {
              JournalPassBudgetFormulas(builder).Budget_RisolviFormule(engine);
          };
    passes.budgetRisolviFormuleGetAmount
        = [](JTransactionsCreaSingleFile& builder, QScriptEngine& engine, QString formula,
              TipoRiga& row, QSet<QString>& reported, bool refuseNegative, int formulaColumn,
              int targetColumn) {
              return JournalPassBudgetFormulas(builder).Budget_RisolviFormule_GetAmount(engine,
                  std::move(formula), row, reported, refuseNegative, formulaColumn, targetColumn);
          };
    return true;
}();

} // namespace

void JournalPassBudgetFormulas::SetBudgetFormulasTotalTimeLimit(int ms)
{
    totalTimeLimitMs = ms > 0 ? ms : defaultTotalTimeLimitMs;
}

void JournalPassBudgetFormulas::Budget_RisolviFormule()
{
    if (!contBase || !contBase->GetCartella())
        return;
    BudgetEngine budget;
    budget.kivara = new ScriptObjects::Kivara(&budget.engine);
    budget.document = qobject_cast<ScriptObjects::DocContaBase*>(
        budget.kivara->SetKivCartella(contBase->GetCartella()));
    if (!budget.document)
        return;
    // The journal belongs to its builder: the script objects only borrow it.
    budget.document->setJournal_Budget_RisolviFormule(
        QSharedPointer<JournalTransactions>(&journal, [](JournalTransactions*) {}));
    if (journal.columns.length() == 0 && columns.length() > 0)
        journal.columns = columns;
    budget.kivara->LoadJsLibrary(QStringLiteral(":/kivara/kivapp/contbase/budgetfunctions.js"));
    budget.engine.clearExceptions();

    // Within one run of a command (an export builds the journal several
    // times) a build goes on from what the earlier ones spent and stopped.
    QVariant* share = CommandRun::Value(
        QStringLiteral("budgetFormulas/%1").arg(quintptr(contBase->GetCartella())));
    if (share && share->isValid()) {
        const QVariantMap kept = share->toMap();
        budget.spentMs = kept.value(QStringLiteral("spentMs")).toLongLong();
        const QStringList stopped = kept.value(QStringLiteral("stopped")).toStringList();
        budget.stopped = QSet<QString>(stopped.begin(), stopped.end());
    }
    BudgetEngine* outer = std::exchange(currentBudgetEngine, &budget);
    const QString scriptName = QStringLiteral("documents:")
        + ContaText(ContaText::DOCUMENTFILE_USERDEFINEDFUNCTIONS_BUDGET, -1).source();
    QString script;
    if (JsScripts::JsTools::LoadJsFile(contBase->GetCartella(), scriptName, script)
        && !script.isEmpty()) {
        bool stopped = false;
        const QScriptValue result = evaluateGuarded(budget.engine, script, scriptName, &stopped);
        // A script its time limit stopped is no error of the script: the
        // formulas run on with what it defined, and nothing is said.
        if (budget.outOfMemory
            || (!stopped && (budget.engine.hasUncaughtException() || result.isError()))) {
            KDTabDati* documents = contBase->GetCartella()->GetTabDati(documentsTableId);
            int row = -1;
            if (documents)
                documents->GetNrRiga(ncdDocumentsRowId, scriptName.mid(10), row);
            const QString message = budget.outOfMemory
                ? tr("The script %1 was stopped: it ran out of memory").arg(scriptName)
                : errorMessage(budget.engine, result, scriptName);
            addMessage(message, documents, row, ncdDocumentsAttachments);
        }
        if (!budget.outOfMemory)
            budget.engine.clearExceptions();
    }
    Budget_RisolviFormule(budget.engine);
    currentBudgetEngine = outer;
    if (share)
        *share = QVariantMap { { QStringLiteral("spentMs"), budget.spentMs },
            { QStringLiteral("stopped"), QStringList(budget.stopped.values()) } };
    budget.document->setJournal_Budget_RisolviFormule({});
}

void JournalPassBudgetFormulas::Budget_RisolviFormule(QScriptEngine& engine)
{
    const bool doppia = contBase && contBase->IsDoppia();
    const bool cassa = contBase && contBase->IsCassaOSemplice();
    if (!doppia && !cassa)
        return;
    auto* doppiaEngine = doppia ? qobject_cast<ContDoppia*>(contBase) : nullptr;
    auto* cassaEngine = cassa ? qobject_cast<ContCassa*>(contBase) : nullptr;
    if (!doppiaEngine && !cassaEngine)
        return;
    const bool multiCurrency = doppia && contBase->datiBaseConta.ConMultidivisa;
    auto* table = new ScriptObjects::Table(contBase->GetCartella(), QStringLiteral("budgetCurrent"),
        journal.columns, budgetLines, &engine);
    QSet<QString> reported;
    // Queries extend the index with the lines posted between them: it must
    // start from the builder's lines, not the journal's.
    journal.DropAccountIndex();
    WaitToolAccess attesa(doppia ? budgetLines.count() : 0);

    const auto storeBack = [&](int i, const TipoRiga& row) {
        budgetLines.RigaSet(i, row);
        table->setRow(i, row);
    };
    // The journal shows the lines posted so far while a formula runs; the
    // builder's lines are swapped in, not copied.
    const auto evaluate = [&](int i, const QString& formula, TipoRiga& row, bool refuseNegative,
                              int formulaColumn, int target) {
        std::swap(journal.lines, lines);
        if (!engineSpent(engine))
            engine.globalObject().setProperty(QStringLiteral("row"), table->row(i));
        const bool written = Budget_RisolviFormule_GetAmount(
            engine, formula, row, reported, refuseNegative, formulaColumn, target);
        std::swap(journal.lines, lines);
        return written;
    };

    TipoRiga row;
    for (int i = 0; i < budgetLines.count(); ++i) {
        if (doppia && !journalStep(attesa))
            break;
        budgetLines.RigaGet(i, row);
        const TabDatiPosition position(
            budgetTableId, KDTabDati::ListaBase, i, 0, TabDatiPosition::SourceNone);
        const QString formula = row.CampoDatiGetString(ncdFormula);
        const QString quantity = row.CampoDatiGetString(ncdQuantity);
        const QString unitPrice = row.CampoDatiGetString(ncdUnitPrice);
        const bool byQuantity = !quantity.isEmpty() || !unitPrice.isEmpty();
        CDecimal product(CDecimal::IsStringNumberValid(quantity) ? quantity : QString());
        product *= CDecimal(CDecimal::IsStringNumberValid(unitPrice) ? unitPrice : QString());

        if (cassa) {
            if (byQuantity) {
                row.CampoDatiVuota(ncdIncome);
                row.CampoDatiVuota(ncdExpenses);
                row.CampoDatiSet(ncdIncome, contBase->ArrotondaImporto(product));
            }
            if (!formula.isEmpty()) {
                row.CampoDatiVuota(ncdIncome);
                row.CampoDatiVuota(ncdExpenses);
                evaluate(i, formula, row, false, ncdFormula, ncdIncome);
            }
            cassaEngine->ChangeNotifyTabMov_CalcolaImportiIva(row);
            TipoMovCassa mov;
            cassaEngine->TipoMov_RiempiTipoMov(position, std::as_const(row), mov);
            cassaEngine->ChangeNotifyMov_RiempiCampiExtra_Cassa(row, mov);
            storeBack(i, row);
            RigaList one;
            one.AddRiga(row, true);
            FromTransaction_Cassa(JT::ORIGINTYPE_BUDGET, one);
            continue;
        }

        if (byQuantity) {
            const CDecimal amount = product.Abs();
            if (multiCurrency)
                row.CampoDatiSet(ncdAmountCurrency, contBase->ArrotondaImportoInDivisa(amount));
            else
                row.CampoDatiSet(ncdAmount, contBase->ArrotondaImporto(amount));
            storeBack(i, row);
        }
        const QString formulaCurrency
            = multiCurrency ? row.CampoDatiGetString(ncdFormulaCurrency) : QString();
        bool baseByFormula = false;
        if (!formulaCurrency.isEmpty()) {
            evaluate(i, formulaCurrency, row, true, ncdFormulaCurrency, ncdAmountCurrency);
            storeBack(i, row);
        }
        if (!formula.isEmpty()) {
            baseByFormula = evaluate(i, formula, row, true, ncdFormula, ncdAmount);
            // As an edit of the base amount, also one the formula left empty.
            if (multiCurrency)
                doppiaEngine->EseguiMacroMov_SuCampoImpDivisaBase(
                    row, position, row.CampoDatiGetString(ncdAmount));
        }
        if (multiCurrency
            && ((!formula.isEmpty() && !formulaCurrency.isEmpty())
                || (!row.CampoDatiGetString(ncdAmountCurrency).isEmpty() && !baseByFormula))) {
            if (row.CampoDatiGetString(ncdExchangeRate).isEmpty()) {
                TipoRiga rate;
                if (doppiaEngine->Cambio_Storico_TrovaRiga(
                        row.CampoDatiGetString(ncdExchangeCurrency),
                        row.CampoDatiGetString(ncdData), rate)) {
                    row.CampoDatiSet(ncdExchangeRate, rate.CampoDatiGetString(ncdRate));
                    row.CampoDatiSet(ncdExchangeMultiplier, rate.CampoDatiGetString(ncdMultiplier));
                }
            }
            doppiaEngine->EseguiMacroMov_SuCampoCambio(
                row, position, row.CampoDatiGetString(ncdExchangeRate));
        }
        doppiaEngine->ChangeNotifyTabMov_CalcolaImportiIva(row);
        TipoMovDoppia mov;
        doppiaEngine->TipoMov_RiempiTipoMov(position, std::as_const(row), mov);
        doppiaEngine->ChangeNotifyMov_RiempiCampiExtra_Doppia(row, mov);
        storeBack(i, row);
        RigaList one;
        one.AddRiga(row, true);
        FromTransaction_Doppia(JT::ORIGINTYPE_BUDGET, one);
    }
    if (!engineSpent(engine))
        engine.globalObject().setProperty(QStringLiteral("row"), QScriptValue());
    // The index last described the builder's lines, not the journal's.
    journal.DropAccountIndex();
}

bool JournalPassBudgetFormulas::Budget_RisolviFormule_GetAmount(QScriptEngine& engine,
    QString formula, TipoRiga& row, QSet<QString>& reported, bool refuseNegative, int formulaColumn,
    int targetColumn)
{
    QString message;
    // Script errors of a row share one key, so the repetitions of a failing
    // row report once; the other messages carry their own date and amount.
    bool keyedByRow = false;
    QString evaluated;
    bool evaluate = false;
    if (formula.startsWith(QLatin1String("include "))) {
        QString name = formula.mid(8);
        name.remove(QLatin1Char('"'));
        name.remove(QLatin1Char('\''));
        name = name.trimmed();
        // Only the document's attachments and its folder's files: a formula
        // arrives with the document and must not read the user's other files.
        if (JsScripts::JsTools::LoadJsFile(contBase->GetCartella(), name, evaluated))
            evaluate = true;
        else
            message = QCoreApplication::translate("MyMfcView", "File to be included not found: %1")
                          .arg(name);
    } else if (!formula.startsWith(QLatin1String("//"))
        && !formula.startsWith(QLatin1String("/*"))) {
        evaluated = formula;
        evaluate = true;
    }

    QScriptValue result;
    bool written = false;
    row.CampoDatiVuota(targetColumn);
    const int originRow
        = row.posizioneOrigine().nrTabella == budgetTableId ? row.posizioneOrigine().nrRiga : -1;
    BudgetEngine* budget = currentBudgetEngine && &currentBudgetEngine->engine == &engine
        ? currentBudgetEngine
        : nullptr;
    const QString formulaKey = QString::number(originRow) + QLatin1Char('$')
        + QString::number(formulaColumn) + QLatin1Char('$') + formula;
    // A formula the limit stopped once would stop again: its row is left
    // without an amount and without the wait; and once the build's formulas
    // have used their time together (or the engine its memory), none runs
    // any more.
    bool buildStopped = false;
    // A stop by the build's limits or the memory, as opposed to the formula's own error.
    bool stoppedByLimit = false;
    if (evaluate && budget && budget->stopped.contains(formulaKey)) {
        evaluate = false;
    } else if (evaluate && budget && budget->exhausted()) {
        evaluate = false;
        buildStopped = true;
        stoppedByLimit = true;
        message = budget->outOfMemory
            ? tr("The budget formulas were stopped: they ran out of memory")
            : tr("The budget formulas were stopped: together they ran longer than their time "
                 "limit of %1 seconds")
                  .arg(QString::number(budget->totalLimitMs / 1000.0));
    }
    if (evaluate) {
        bool stopped = false;
        result = evaluateGuarded(engine, evaluated, QString(), &stopped);
        const QString date = row.CampoDatiGetString(ncdData);
        if (budget && budget->outOfMemory) {
            buildStopped = true;
            stoppedByLimit = true;
            message = tr("The budget formulas were stopped: they ran out of memory");
        } else if (stopped) {
            // Aborted by its time limit: no amount and no message.
            if (budget)
                budget->stopped.insert(formulaKey);
        } else if (engine.hasUncaughtException() || result.isError()) {
            keyedByRow = true;
            message = errorMessage(engine, result, QString());
        } else if (result.isNumber() || result.isString()) {
            const QString text = result.toString().trimmed();
            const bool valid = !text.isEmpty() && CDecimal::IsStringNumberValid(text);
            const QString amount = valid
                ? CStringNumero::ConvFromQString(
                    text, contBase->GetCartella()->GetDatiBase().GetArrotondaImporto(), false)
                : QString();
            const auto display = [&]() {
                return QStringLiteral("%1: %2").arg(
                    CStringNumero::ConvSNumToIntDate_YearThousand(date, QString()),
                    CStringNumero::ConvSNumToIntImporto(amount));
            };
            if (refuseNegative && CStringNumero::ImportoGetSign(amount) < 0) {
                message = QStringLiteral("Negative result ") + display();
            } else if (!amount.isEmpty()) {
                row.CampoDatiSet(targetColumn, amount);
                written = true;
            }
        }
        if (!budget || !budget->outOfMemory)
            engine.clearExceptions();
    }

    // The build's stop is one message for all the rows it leaves without an amount.
    const QString key = (keyedByRow ? QString() : message) + QLatin1Char('$')
        + (buildStopped ? QString() : QString::number(originRow));
    if (!message.isEmpty() && !reported.contains(key)) {
        reported.insert(key);
        if (stoppedByLimit)
            addMessageOnce(message, contBase->tabBudget, originRow, formulaColumn);
        else
            addMessage(message, contBase->tabBudget, originRow, formulaColumn);
    }
    KDTabDati* budgetTable = contBase->tabBudget;
    TipoRiga tableRow;
    if (budgetTable && originRow >= 0 && budgetTable->RigaGet(originRow, tableRow)) {
        if (reported.contains(key))
            tableRow.SetTipoErroreRiga(TipoRiga::ErroreErrore);
        if (tableRow.tipoErrore != TipoRiga::ErroreNessuno)
            budgetTable->RigaSet(TabDatiPosition(budgetTableId, KDTabDati::ListaBase, originRow, 0,
                                     TabDatiPosition::SourceNone),
                tableRow, true);
    }

    if (evaluate && (!budget || !budget->outOfMemory)
        && engine.globalObject().property(QStringLiteral("DEBUG")).toBool() && ToolMgr::msgMgr) {
        MsgMgr* messages = ToolMgr::msgMgr;
        const bool display = messages->IsMsgDisplay();
        const bool sound = messages->IsSuonoOn();
        messages->SetMsgDisplay(false);
        messages->SetSuonoOn(false);
        messages->Aggiungi(QStringLiteral("DEBUG: Date: %1 : Result %2 : Script %3")
                               .arg(row.CampoDatiGetString(ncdData), result.toString(), evaluated),
            budgetTable, row.CampoDatiGetInt(JT::JRowOrigin), formulaColumn);
        messages->SetMsgDisplay(display);
        messages->SetSuonoOn(sound);
    }
    return written;
}
