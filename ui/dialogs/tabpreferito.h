#pragma once

#include "base/document/preferitinamevalidator.h"
#include "ui/dialogs/tabwidgetbase.h"

class IPreferiti;
class KivPairModel;
class ParametriDlgXML;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Composition" page of a page dialog whose parameters are kept as
// favourites: the name and description of the favourite being edited and
// its common options, over a copy of the favourites store that reaches the
// document only through SalvaPreferiti. New, Delete, Duplicate, Import and
// Set as default change the store and the record and ask the dialog to
// reload its pages through favoritoReimpostato. GUI thread only.
class TabPreferito : public TabWidgetBase
{
    Q_OBJECT

public:
    TabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record, QWidget* parent);

    bool ValuesChanged() override;
    bool ValuesValid() override;
    QList<ValueError> ValuesErrors() override;

    // The stored id while the name is unchanged, else the name typed.
    QString IdPreferitoCorrente() const;
    // The name typed, else the text of the default composition or the id.
    QString NomePreferitoCorrente() const;
    QString NomePreferitoDefault() const;
    // Loads the favourite, or the record's initial values when none is
    // stored under the id, and makes it the one in use.
    bool CaricaPreferito(const QString& id);
    // Stores the record under the favourite being edited, renaming it when a
    // valid new name was typed.
    void SalvaParametriPreferito();
    void SalvaPreferiti();
    void GetListaPreferiti(KivPairModel& model) const;
    bool SoloLettura() const;
    int GetLastTabIndex() const;
    void SetLastTabIndex(int index);
    void NascondiGroupBoxOpzioni();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

signals:
    void favoritoReimpostato();
    void leggiDatiDialogRequest();

protected slots:
    void AggiornaEnabledWidgets();
    void EliminaFavorito();
    void ImportaPreferiti();
    void ImpostaComeDefault();
    void NuovoFavorito();
    void CopiaFavorito();
    bool VerificaNome(const QString& name);

private:
    void setId(const QString& nuovoId);
    void startBusy();

    IPreferiti& store;
    ParametriDlgXML& record;
    QString id;
    QString nomeMostrato;
    PreferitiNameValidator validator;
    bool busy = false;

    QLabel* nameErrorLabel = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLineEdit* descriptionLineEdit = nullptr;
    QGroupBox* optionsGroupBox = nullptr;
    QCheckBox* openDialogCheckBox = nullptr;
    QCheckBox* showInMenuCheckBox = nullptr;
    QCheckBox* addToFavoritesCheckBox = nullptr;
    QCheckBox* readOnlyCheckBox = nullptr;
    QPushButton* setAsDefaultButton = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* duplicateButton = nullptr;
    QPushButton* importButton = nullptr;
};
