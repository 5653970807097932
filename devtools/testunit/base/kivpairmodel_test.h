#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class KivPairModel;

// Built-in self-test of the pair model on nine account pairs whose keys and
// values are prefixes of one another ("51" and "5100", "Manutenzione" and
// "Manutenzione bosco e sentieri"), so that exact searches must compare
// whole texts.
class TestKivPairModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void testKivGetPair();
    void testKivFillContCampo();
    void testKivFillListaCc();
    void testKivFindRowFromKey();
    void testKivFindRowFromValue();
    void testKivSetPairs();
    void testColumnCount();
    void testData();

private:
    // The nine entries added in order through the virtual two-text form.
    std::unique_ptr<KivPairModel> filledModel() const;

    struct Entry
    {
        QString key;
        QString value;
        bool selected = false;
    };
    QList<Entry> testValues;
};
