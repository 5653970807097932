#pragma once

#include <QString>

class QXmlStreamReader;

// A label resource of a label linkbase: the text of a concept in one
// language and one label role. A plain value.
class Label
{
public:
    // The label roles of XBRL 2.1, numbered as stored.
    enum LabelRole {
        RoleLabel = 0,
        RoleTerseLabel,
        RoleVerboseLabel,
        RolePositiveLabel,
        RolePositiveTerseLabel,
        RolePositiveVerboseLabel,
        RoleNegativeLabel,
        RoleNegativeTerseLabel,
        RoleNegativeVerboseLabel,
        RoleZeroLabel,
        RoleZeroTerseLabel,
        RoleZeroVerboseLabel,
        RoleTotalLabel,
        RolePeriodStartLabel,
        RolePeriodEndLabel,
        RoleDocumentation,
        RoleDefinitionGuidance,
        RoleDisclosureGuidance,
        RolePresentationGuidance,
        RoleMeasurementGuidance,
        RoleCommentaryGuidance,
        RoleExampleGuidance,
    };

    Label() = default;
    // Reads the "label" element the reader stands on, text included; the
    // reader ends on its end tag, or in its error state when the label holds
    // markup.
    explicit Label(QXmlStreamReader& reader);

    void InitValues();
    // An unknown role URI gives the standard label.
    void SetRole(QString uri);

    QString id;
    QString label;
    QString text;
    qint32 role = RoleLabel;
    QString lang;
};
