#pragma once

#include <QMetaObject>
#include <QObject>

class IParametriEditor;
class IPreferiti;

// While it lives, each ModificheApplicate() of the editor makes the receiver
// run PreferitiAggiorna(favourites id, favourite in use), so applied changes
// show before the dialog closes. GUI thread only.
class ModificheApplicateConnector
{
public:
    ModificheApplicateConnector(IPreferiti* preferiti, IParametriEditor* editor, QObject* receiver);
    ~ModificheApplicateConnector();
    ModificheApplicateConnector(const ModificheApplicateConnector&) = delete;
    ModificheApplicateConnector& operator=(const ModificheApplicateConnector&) = delete;

private:
    QMetaObject::Connection connessione;
};
