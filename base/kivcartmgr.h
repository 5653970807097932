#pragma once

#include <QObject>
#include <QString>

class KivCartella;
class KivDataUnit;

// The manager of the open documents; one for the run.
class KivCartMgr : public QObject
{
    Q_OBJECT

public:
    KivCartMgr();

    // Offers to recover the auto-save files of the recently used files.
    void AutoBackupRecuperaFiles();

    // The name for the next auto-save copy beside the file: "<file>.autosave",
    // then "<file>.autosave2", "<file>.autosave3" and so on.
    static QString AutoBackupNewFileName(const QString& fileName);
    // The newest auto-save copy of a file in the auto-save list, when it is
    // newer than the file or the file is gone; empty otherwise.
    static QString AutoBackupFindFile(const QString& fileName);

    // Whether the pointer is one of the documents open now.
    bool isCartellaValid(const KivCartella* document) const;
    // Whether the pointer is a unit of one of the documents open now.
    bool isDataUnitValid(const KivDataUnit* unit) const;

public slots:
    // Applies changed program settings to the open documents.
    void UpdateImpostazioniBaseChange();
};
