#pragma once

#include <QObject>
#include <QString>

class IPreferiti;
class ParametriDlgXML;
class QWidget;

// Base of the editors of a command's parameters: owns one record, loads it
// from and stores it into a favourites store and opens the command's dialog
// on it. An editor without record answers false and changes nothing.
// GUI thread only.
class IParametriEditor : public QObject
{
    Q_OBJECT

public:
    IParametriEditor() = default;

    // Initial values; the favourite in use becomes "Composition".
    virtual void ClearParametri();
    // Stores the record into the store under `nome`.
    virtual bool GetParametri(IPreferiti& preferiti, const QString& nome);
    // True when the dialog was accepted; the base opens nothing.
    virtual bool ModificaParametri(QWidget* parent);
    // Edits favourite `nome` of the store; on acceptance `nome` is the
    // favourite chosen in the dialog.
    virtual bool ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent);
    // Loads favourite `nome`; false, the favourite in use unchanged, when
    // the store lacks it.
    virtual bool SetParametri(IPreferiti& preferiti, const QString& nome);
    virtual void SetParametriDescription(const QString& descrizione);
    virtual ParametriDlgXML* GetParametriDlg() { return nullptr; }

    QString PreferitoInUso() const { return preferitoInUso; }
    int IndicePagina() const { return indicePagina; }

signals:
    // The user applied changes without closing the dialog.
    void ModificheApplicate();

protected:
    QString preferitoInUso;
    // Tabbed dialogs open on it and keep the page shown at acceptance.
    int indicePagina = 0;
};
