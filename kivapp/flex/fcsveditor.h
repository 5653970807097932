#pragma once

#include "kivapp/flex/flex.h"

#include <QString>

// The engine of CSV documents: one free table that takes the rows of a
// separated-values file and gives its visible columns back as one.
// GUI thread only.
class FCsvEditor : public Flex
{
    Q_OBJECT

public:
    static constexpr int PrimoId = 20000;

    FCsvEditor(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Every command ends with a full recalculation.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    void RicalcolaTutto() override;
    // Whatever tables the file held, the document is accepted.
    bool VerifyLettoTuttoDaFile() override;
    void RicontrollaValori(KDTabDati*, bool) override { }

    // A new table under the first id from 20000 up that the document does
    // not use; the caller owns it until it is added.
    KDTabDati* CreateTabDatiImport(const QString& nome);

    // Asks for a CSV file and puts its rows into the table, as one undo
    // step. False when cancelled or unreadable, with nothing changed.
    bool Import();
    bool ImportFile(const QString& fileName);
    // Asks for a file name and writes the visible columns of the table.
    bool Export();
    bool ExportFile(const QString& fileName);

    // The table the commands work on: the one made at creation, or the
    // first table of a document read from a file.
    KDTabDati* GetTabella() const;
    // Comma separated, quotes doubled where a field needs them.
    static QString CsvLine(const QStringList& campi);
};
