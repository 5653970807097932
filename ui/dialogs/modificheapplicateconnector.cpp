/*
 * Forwards one editor signal to a receiver slot found by name at run time, passing values read at
 * that moment; preferiti is held as a raw pointer and must outlive the connection.
 */
#include "ui/dialogs/modificheapplicateconnector.h"

#include "base/document/ipreferiti.h"
#include "ui/dialogs/iparametrieditor.h"

ModificheApplicateConnector::ModificheApplicateConnector(
    IPreferiti* preferiti, IParametriEditor* editor, QObject* receiver)
{
    // With a null argument connessione stays empty and nothing is forwarded.
    if (!preferiti || !editor || !receiver)
        return;
    connessione = QObject::connect(
        editor, &IParametriEditor::ModificheApplicate, receiver, [preferiti, receiver]() {
            QMetaObject::invokeMethod(receiver, "PreferitiAggiorna", Qt::DirectConnection,
                Q_ARG(QString, preferiti->Id()), Q_ARG(QString, preferiti->GetPreferitoInUso()));
        });
}

ModificheApplicateConnector::~ModificheApplicateConnector()
{
    QObject::disconnect(connessione);
}
