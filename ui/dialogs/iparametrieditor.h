#pragma once

#include <QObject>
#include <QString>

class IPreferiti;
class ParametriDlgXML;
class QWidget;

// Base of the editors of a command's parameters: edits its own record in the
// command's dialog, directly or as a favourite. GUI thread only.
class IParametriEditor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The editor's own record.
    virtual ParametriDlgXML& GetParametriDlg() = 0;
    // True when the dialog was accepted; the base edits nothing.
    virtual bool ModificaParametri(QWidget* parent);
    // Edits favourite `nome` of the store; on acceptance `nome` is the
    // favourite chosen in the dialog.
    virtual bool ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent);

signals:
    // The user applied changes without closing the dialog.
    void ModificheApplicate();
};
