#pragma once

#include <QString>
#include <QStringList>

// The first of `faces` that the desktop has, spelt as the desktop spells it,
// or an empty string when it has none of them. Asking Qt for a face by a
// name no font has, or one it has substitutes registered for, makes it sort
// every font on the desktop for stand-ins, once for each script, before the
// text can be drawn; a face the desktop has, asked for by its own name, is
// drawn without that.
QString FirstFaceOnDesktop(const QStringList& faces);
