#pragma once

#include "ui/dialogs/dlgbase.h"

class QListWidget;
class QListWidgetItem;

// "Modify style": the row styles, each entry drawn in its own font, the
// given one current; a double click chooses and accepts. A style number no
// entry carries leaves none current, and Ok then gives the default style.
class DlgStileRiga : public DlgBase
{
    Q_OBJECT

public:
    DlgStileRiga(int stile, QWidget* parent);

    // The style number of the current entry; 0 when none is current.
    int GetStile() const;
    QListWidget* listWidget() const { return stiliListWidget; }

public slots:
    void stileDoubleClicked(QListWidgetItem* item);

private:
    QListWidget* stiliListWidget = nullptr;
};
