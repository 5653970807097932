#pragma once

#include "ui/documentwindow/kivdatawindow.h"

class QAction;
class QMenu;
class QtTsFiles;

// The window of a translation document: the "Ts" menu with the commands of
// its engine. Its texts stay in English. GUI thread only.
class QtTsFilesWindow : public KivDataWindow
{
    Q_OBJECT

public:
    QtTsFilesWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    QtTsFiles* GetQtTsFiles() const;
    void retranslateUi() override;

    QMenu* menuTs = nullptr;
    QAction* actionCheck = nullptr;
    QAction* actionCreateNewLanguage = nullptr;
    QAction* actionDeleteObsolete = nullptr;
    QAction* actionExportTs = nullptr;
    QAction* actionImportAllFiles = nullptr;
    QAction* actionImportFile = nullptr;
    QAction* actionExportGlossary = nullptr;

public slots:
    void AggiornaActions() override;
    bool OpenHelp() override;
    void Check();
    void CreateNewLanguage();
    void DeleteObsolete();
    void ExportTs();
    void ExportGlossary();
    void ImportAllFiles();
    void ImportFile();

protected:
    void CreateActions() override;
    void CreateMenues();
};
