#pragma once

#include "base/tables/tipocampoconpartiinfo.h"

#include <QChar>
#include <QLatin1String>
#include <QString>

// Reads and edits cell values made of parts, such as an account followed by
// its segments: part 0, separator, part 1 ... optionally followed by the
// remark separator and a free remark. Holds no text of its own.
class TipoCampoConParti
{
public:
    // A null remark separator means the values carry no remark.
    explicit TipoCampoConParti(QChar separatoreParti, QChar separatoreCommento = QChar());
    virtual ~TipoCampoConParti();

    // Stands for an empty part in part identifiers.
    // Sizes given: clang does not evaluate strlen in a constant expression.
    static constexpr QLatin1String EmptyAccountSymbol { "{}", 2 };

    static QString ConstructId(const QString& text, int index);
    static QString ConstructIdEmpty(int index);

    TipoCampoConPartiInfo FindPart(const QString& text, int pos) const;
    TipoCampoConPartiInfo FindPartById(const QString& text, int index) const;
    int GetIndextAtPos(const QString& text, int pos) const;
    QString GetPartAtPos(const QString& text, int pos, TipoCampoConPartiInfo* info = nullptr) const;
    QString GetPartByIndex(
        const QString& text, int index, TipoCampoConPartiInfo* info = nullptr) const;
    QString GetPartId(const QString& text, int index) const;
    int GetPartCount(const QString& text) const;
    QString GetRemark(const QString& text) const;

    void SetRemark(QString& text, const QString& remark) const;
    void RemoveRemark(QString& text) const;
    void RemoveEmptyParts(QString& text) const;
    void DeletePartAtPos(QString& text, int pos) const;
    void DeletePartById(QString& text, int index) const;
    void SetPartAtPos(
        QString& text, int pos, const QString& part, TipoCampoConPartiInfo* info = nullptr) const;
    void SetPartByIndex(
        QString& text, int index, const QString& part, TipoCampoConPartiInfo* info = nullptr) const;

    QChar separatoreParti;
    QChar separatoreCommento;

private:
    int remarkPos(const QString& text) const;
    int partsEnd(const QString& text) const;
};
