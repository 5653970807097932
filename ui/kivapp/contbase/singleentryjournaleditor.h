#pragma once

#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "ui/dialogs/itabdaticreator.h"

class ContBase;

// Edits a favourite of the single-entry journal in its dialog; it makes no
// table itself. GUI thread only.
class SingleEntryJournalEditor : public ITabDatiCreator
{
    Q_OBJECT

public:
    explicit SingleEntryJournalEditor(ContBase* contBase);

    ParametriDlgXML* GetParametriDlg() override { return &parametri; }
    bool ModificaParametri(QWidget* parent) override;
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    KDTabDati* CreaTabDatiRisultato() override { return nullptr; }
    QString GetTestoTabDati() override { return QString(); }

private:
    ContBase* contBase;
    SingleEntryJournal_Param parametri;
};
