// One user-adjustable parameter of a report style: its label, current value,
// default value and kind, and its XML form "paramStyle". A plain value.
#pragma once

#include <QDomNode>
#include <QString>

class ParamStyle
{
public:
    // Stored as a plain number; any number read back is kept as it is.
    enum ParamType : int {
        ParamNone = 0,
        ParamBorderStyle = 2,
        // Free text: options or style-sheet text.
        ParamText = 4,
        // A CSS colour text; empty means no colour.
        ParamColor = 5,
        ParamFontFamily = 6,
        ParamAlignment = 7,
    };

    ParamStyle() = default;
    ParamStyle(
        const QString& name, const QString& value, ParamType type, const QString& defaultValue);

    // An element "paramStyle" in a document of its own, for the caller to
    // append: "name", "value", "type", "defaultValue".
    QDomNode ToXml() const;
    // Reads the child "paramStyle" of the node, or the node itself when it
    // has none. A missing element leaves its field as it is; a type that is
    // no decimal number reads as 0.
    void FromXml(QDomNode node);

    QString name;
    QString value;
    QString defaultValue;
    ParamType type = ParamNone;
};
