#pragma once

class QString;

// Looks an XML text over before scripts of either engine build its tree: a
// nesting deeper than 1000 levels (walking it would exhaust the stack) or an
// entity that expands beyond the reader's limit (exponential "laughs") is
// refused at once, instead of filling the memory; ordinary entities read.
bool XmlSafeToRead(const QString& xml);
