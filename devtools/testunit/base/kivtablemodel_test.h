#pragma once

#include <QObject>

// Built-in self-test of the table clipboard on a double-entry book: a block
// copied and pasted back copies again identically, a paste on the bottom
// line appends rows, copied cells keep their display text under other
// regional settings and column formats, protected rows stop a paste, and a
// whole column pastes into another column of the same model.
class TestKivTableModel : public QObject
{
    Q_OBJECT

private slots:
    void TestClipboard();
    void cleanup();
};
