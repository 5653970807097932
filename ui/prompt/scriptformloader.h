#pragma once

class QIODevice;
class QObject;

// A Qt Designer form of an add-on made into its widget: null, with
// `invalid` set, when the bytes are no form the loader can build.
QObject* LoadScriptForm(QIODevice* device, bool& invalid);
