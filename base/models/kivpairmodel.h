#pragma once

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QList>
#include <QPair>
#include <QString>

class ListaContCampo;

// Key and value pairs as a two-column model, or keys only. Read-only
// through the model interface.
class KivPairModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // How a text is compared in the find operations.
    enum MatchType : int {
        MatchExact = 0, // equal, case-sensitive
        MatchStartsWith = 1, // starts with it, case-insensitive
        MatchContains = 2, // contains it, case-insensitive
    };

    explicit KivPairModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Column 0 sorts on the keys, column 1 on the values, lower-cased;
    // ascending puts the texts that start with the sort string first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSortString(const QString& testo) { sortString = testo; }

    void clear();
    // A pair with an empty value.
    virtual void kivAddPair(const QString& key);
    void kivAddPair(const QString& key, const QString& value);
    void setShowOnlyKey(bool valore);
    bool showOnlyKey() const { return soloChiave; }

    // Clears the model and appends one pair per record: field 1 the key,
    // field 3 the value. The selection argument is not used by this model.
    void kivFill(const ListaContCampo& lista, QItemSelection* selezione = nullptr);
    // The first row whose key (value) matches the text; -1 when none.
    int kivFindRowFromKey(const QString& testo, int matchType = MatchExact) const;
    int kivFindRowFromValue(const QString& testo, int matchType = MatchExact) const;
    // Empty texts for a row out of range.
    QString kivGetKey(int row) const { return pairs.value(row).first; }
    QString kivGetValue(int row) const { return pairs.value(row).second; }
    void kivGetPair(int row, QString& key, QString& value) const;

private:
    QList<QPair<QString, QString>> pairs;
    bool soloChiave = false;
    QString sortString;
};
