#pragma once

#include <QString>

// The namespace URIs, linkbase reference roles and link names the taxonomy
// readers compare against, exactly and case-sensitively. Any thread.
namespace XbrlConst {

QString kivara();
QString iso4217();
QString link();
QString linkbaseRefRoleCalculation();
QString linkbaseRefRoleDefinition();
QString linkbaseRefRoleLabel();
QString linkbaseRefRolePresentation();
QString linkbaseRefRoleReference();
QString linkCalculationLink();
QString linkDefinitionLink();
QString linkPresentationLink();
QString xbrli();
QString xlink();
QString xml();
QString xsd();
QString xsi();

} // namespace XbrlConst
