#pragma once

#include "base/commands/estrairighe_parametri.h"
#include "ui/dialogs/iparametrieditor.h"

class KivCartella;

// The editor of a row extraction for the document window's own use: edits
// a favourite in the extraction dialog. Set the record's copy-selection flag
// before use: it decides whether the dialog offers the selected rows only.
// GUI thread only.
class EditorEstraiRighe : public IParametriEditor
{
    Q_OBJECT

public:
    explicit EditorEstraiRighe(KivCartella* cartella);

    ParametriDlgXML* GetParametriDlg() override { return &parametri; }
    EstraiRighe_Parametri& GetParametri() { return parametri; }
    bool ModificaParametri(QWidget* parent) override;
    bool ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent) override;
    // A record without source table takes the table the favourites id
    // names: its XML name after the prefix and one separator.
    virtual bool ModificaPreferitoConId(
        IPreferiti& preferiti, const QString& idPreferito, QString& nomePreferito, QWidget* parent);

protected:
    KivCartella* cartella;
    EstraiRighe_Parametri parametri;
};

// The same for sorting rows; the favourites id names the table by its id.
class EditorOrdinaRighe : public EditorEstraiRighe
{
    Q_OBJECT

public:
    using EditorEstraiRighe::EditorEstraiRighe;

    bool ModificaParametri(QWidget* parent) override;
    bool ModificaPreferitoConId(IPreferiti& preferiti, const QString& idPreferito,
        QString& nomePreferito, QWidget* parent) override;
};
