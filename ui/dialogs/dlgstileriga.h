#pragma once

#include "ui/dialogs/dlgbase.h"

class KivPairModel;
class QListView;

// "Modify style": the list of row styles, the given one selected; a double
// click accepts.
class DlgStileRiga : public DlgBase
{
    Q_OBJECT

public:
    DlgStileRiga(int stile, QWidget* parent);

    // The selected style number; 0 when none is selected.
    int GetStile() const;
    QListView* listView() const { return stiliListView; }

private:
    KivPairModel* stili = nullptr;
    QListView* stiliListView = nullptr;
};
