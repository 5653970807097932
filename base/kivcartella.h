#pragma once

#include "base/datibasecartella.h"

#include <QList>
#include <QObject>

class ColonnaList;
class KDTabDati;
class KivAction;
class KivDataUnit;
class LangModule;
class OpzioniCreaCartella;

// An open document: its data units, base data and application logic, which
// it owns.
class KivCartella : public QObject
{
    Q_OBJECT

public:
    explicit KivCartella(const OpzioniCreaCartella& opzioni);
    ~KivCartella() override;

    KivCartella(const KivCartella&) = delete;
    KivCartella& operator=(const KivCartella&) = delete;

    // Takes ownership; false and nothing added for a null unit.
    bool AddKivDataUnit(KivDataUnit* unit);
    KivDataUnit* GetKivDataUnit(int id) const;
    // The first unit with that id when it is a table, else null.
    KDTabDati* GetTabDati(int id) const;
    int GetKivDataUnitCount() const { return units.size(); }
    // In insertion order; null outside the list.
    KivDataUnit* GetKivDataUnitAt(int indice) const { return units.value(indice); }

    // Takes ownership of the logic.
    void SetKivAction(KivAction* action);
    KivAction* GetKivAction() const { return kivAction; }

    const DatiBaseCartella& GetDatiBase() const { return datiBase; }
    DatiBaseCartella& GetDatiBase() { return datiBase; }
    LangModule* LangCurrent() const { return datiBase.LangModuleCurrent(); }

    // The table the document window opens with.
    int GetTabellaIniziale() const { return tabellaIniziale; }
    void SetTabellaIniziale(int id) { tabellaIniziale = id; }
    // 10 keeps the document out of the recently used files.
    int GetIdCartella() const { return idCartella; }
    void SetIdCartella(int id) { idCartella = id; }

    // The view of the system-key table in the base data's current language.
    static ColonnaList SysKey_CreateUnit_CreateCampi(const DatiBaseCartella& datiBase);
    // Replaces the table's columns and views by those of the file information.
    void CreateTabDatiStatistics_CreaCampi(KDTabDati* tabella);

    bool VerifyLettoTuttoDaFile();

private:
    QList<KivDataUnit*> units;
    DatiBaseCartella datiBase;
    qint32 tabellaIniziale = 0;
    KivAction* kivAction = nullptr;
    qint32 idCartella = 0;
};
