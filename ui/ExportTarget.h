// The export dialog's file types, and the file and format an export writes from the name the user
// typed and the type chosen there. No widgets, so that the rule can be followed without a dialog.
#pragma once

#include "ImageFile.h"

#include <QString>
#include <QStringList>

namespace dovrik {

// The export dialog's filters, in its order: PNG first, as the lossless format most programs take.
QStringList exportFilterNames();

struct ExportTarget {
    QString path;
    ImageFileFormat format;
};

// An extension that one of the filters names decides the format, whatever filter is chosen, since
// the name is what the user sees last; a name without an extension gets the chosen filter's first
// one; any other extension stays as typed and the chosen filter decides. A filter index out of
// range counts as the first filter.
ExportTarget exportTarget(const QString& typedPath, int filterIndex);

} // namespace dovrik
