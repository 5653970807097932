#pragma once

#include <QObject>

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

    // Whether the pointer is one of the documents open now.
    bool isCartellaValid(const KivCartella* document) const;
    // Whether the pointer is a unit of one of the documents open now.
    bool isDataUnitValid(const KivDataUnit* unit) const;

public slots:
    // Applies changed program settings to the open documents.
    void UpdateImpostazioniBaseChange();
};
