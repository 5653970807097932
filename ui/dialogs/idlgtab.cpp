/*
 * Empty defaults, so a dialog without groups need override neither method.
 */
#include "ui/dialogs/idlgtab.h"

void IDlgTab::openGroup(const QString&) { }

void IDlgTab::closeGroup() { }
