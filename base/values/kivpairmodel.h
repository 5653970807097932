#pragma once

#include "base/values/stringpair.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class ContCampo;
class ListaContCampo;

// The ordered list of key and value pairs behind combo boxes, pickers,
// favourites lists and completion lists: column 0 the key (what is written
// back), column 1 the value (what is shown), or the keys alone. Read-only
// through the model interface. The sort string that ascending sorts prefer
// is one for the whole program. GUI thread only.
class KivPairModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // How a text is searched by the find operations.
    enum matchType : int {
        matchEqual = 0, // equal, case-sensitive
        matchStartsWith = 1, // begins with it, case-insensitive
        matchContains = 2, // contains it anywhere, case-insensitive
    };

    explicit KivPairModel(QObject* parent = nullptr);

    // The pairs and the keys-only switch, without any notification.
    virtual KivPairModel& operator=(const KivPairModel& other);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Key and value both the text, through the two-text form.
    virtual void kivAddPair(const QString& text);
    virtual void kivAddPair(const QString& key, const QString& value);
    virtual void kivAddPair(
        const QString& key, const QString& value, QFlags<stringPair::Flag> flags);
    // `row` from 0 to rowCount(); rowCount() appends.
    virtual void kivInsertPair(int row, const QString& key, const QString& value);
    // A row outside the list changes nothing.
    virtual void kivRemovePair(int row);
    // A copy of the other's pairs, inside a model reset; the keys-only switch
    // stays.
    virtual void kivSetPairs(const KivPairModel& other);
    virtual void clear();

    // Clears the model and adds one pair per entry: field 1 the key, field 3
    // the value. Entries with field 6 set add their whole row to `selezione`
    // when one is given.
    void kivFill(const ListaContCampo& lista, QItemSelection* selezione = nullptr);
    // Appends one pair per field number from 1 to the highest in use: the
    // number as key, the field's text (maybe empty) as value.
    void kivFill(const ContCampo& campi);

    // Empty texts, false or -1 for a row outside the list.
    QString kivGetKey(int row) const;
    QString kivGetValue(int row) const;
    void kivGetPair(int row, QString& key, QString& value) const;
    bool kivHasFlag(int row, QFlags<stringPair::Flag> flags) const;
    // Every key in row order; the indexes are not looked at.
    QStringList kivGetKeys(const QList<QModelIndex>& indexes) const;
    // The first row whose key (value) matches; -1 when none.
    int kivFindRowFromKey(const QString& testo, int how = matchEqual) const;
    int kivFindRowFromValue(const QString& testo, int how = matchEqual) const;
    // 0 when a key equals the text, else 1 when a value does, else -1.
    int contains(const QString& testo) const;

    void setShowOnlyKey(bool onlyKey);
    bool showOnlyKey() const { return soloChiave; }
    // Changes the sort string of every pair model of the program.
    void setSortString(const QString& testo);
    // Column 0 on the keys, any other on the values. Ascending: lower-cased
    // order, texts beginning with the sort string (any case) first.
    // Descending: the unchanged texts, in reverse code-unit order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Natural order of the keys ("9" before "10").
    void sortNormalOnKey();

private:
    QList<stringPair> pairs;
    bool soloChiave = false;
};
