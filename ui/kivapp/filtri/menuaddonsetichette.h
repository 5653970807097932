#pragma once

#include <QMenu>

class KivDataWindow;

// The labels menu of a document window. The add-on library offers no label
// layouts yet, so the menu holds no entries. GUI thread only.
class MenuAddonsEtichette : public QMenu
{
    Q_OBJECT

public:
    MenuAddonsEtichette(KivDataWindow* window, QWidget* parent);

    KivDataWindow* window() const { return finestra; }

private:
    KivDataWindow* finestra;
};
