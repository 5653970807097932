#pragma once

#include "system/kivscript.h"
#include "system/scriptevaluationthread.h"

#include <QObject>
#include <QScriptValue>
#include <QString>

class Payroll;
class PayrollCallingScript;
class TipoRiga;

// The four functions payroll expressions call: the values of other rows
// of the run in progress or of the runs made before it.
class PayrollScriptExtention : public QObject
{
    Q_OBJECT

public:
    PayrollScriptExtention(PayrollCallingScript* callingScript, QObject* parent);

    Q_INVOKABLE QScriptValue SumOnColumn(const QString& columnSum,
        const QString& columnContent = QString(), const QString& progessiveId = QString());
    Q_INVOKABLE QScriptValue SumById(const QString& id, const QString& columnSum = QString(),
        const QString& progessiveId = QString());
    Q_INVOKABLE QScriptValue SumByTag(const QString& tag, const QString& columnSum = QString(),
        const QString& progessiveId = QString());
    Q_INVOKABLE QScriptValue GetById(const QString& id, const QString& columnName = QString(),
        const QString& progessiveId = QString());

private:
    QScriptValue sumResult(const QString& amount) const;
    bool ready() const;

    PayrollCallingScript* callingScript;
};

// The row a table recalculation is computing and what its expressions
// reached: a row not computed yet (notReady, the row is tried again in a
// later pass) or the row itself (selfReference). One lives for one table
// recalculation with one engine; the engine's evaluations run on its
// evaluator thread while the recalculation waits, so the scans only read.
class PayrollCallingScript : public ObjectCallingScript
{
public:
    static constexpr int timeLimitMs = 2000;
    static const char scriptFileName[];

    explicit PayrollCallingScript(Payroll* payroll);
    ~PayrollCallingScript() override;
    PayrollCallingScript(const PayrollCallingScript&) = delete;
    PayrollCallingScript& operator=(const PayrollCallingScript&) = delete;

    // Null unless the engine is a KivScript calling on behalf of a payroll.
    static PayrollCallingScript* GetCallingObject(QScriptEngine* engine);

    // Installs the four functions and evaluates "payroll.js" of the
    // document's folder under the time limit; an error or a stop in the
    // file is reported with its name and line, the functions stay.
    void InitScript(KivScript& engine);
    // One expression under the time limit; `stopped` tells a time-out.
    QScriptValue Evaluate(KivScript& engine, const QString& expression, bool* stopped);

    int GetColumnNcd(const QString& columnName) const;
    bool IsPassaggioValid(const TipoRiga& riga, qint32 passaggio) const;
    bool IsTagIncluded(const TipoRiga& riga, const QString& tag) const;
    // The greatest progressive id of a "Create" row of the group below the
    // given one; 0 when there is none.
    double GetPreviousProgressiveId(const QString& groupId, double progressiveId) const;

    QString Function_GetById(
        bool current, qint32 ncd, const QString& id, const QString& groupId, double progressiveId);
    QString Function_SumOnColumn(bool current, qint32 ncdSum, qint32 ncdContent,
        const QString& groupId, double progressiveId);
    QString Function_SumById(bool current, qint32 ncdSum, const QString& id, const QString& groupId,
        double progressiveId);
    QString Function_SumByTag(bool current, qint32 ncdSum, const QString& tag,
        const QString& groupId, double progressiveId);

    Payroll* payroll;
    qint32 currentRow = -1;
    QString currentGroupId;
    QString currentProgressiveId;
    qint32 passNumber = 0;
    bool notReady = true;
    bool selfReference = false;
    PayrollScriptExtention* extension = nullptr;
    QScriptValue extensionValue;

private:
    enum class Selezione { Id, Tag, Contenuto };
    // The common scan of the three sums.
    QString sum(bool current, qint32 ncdSum, Selezione selezione, const QString& chiave,
        qint32 ncdContent, const QString& groupId, double progressiveId);

    ScriptEvaluationThread evaluator;
};
