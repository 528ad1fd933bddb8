/*
 * Turns Qt's logging categories off with one wildcard filter rule.
 */
#include "ToolkitNotes.h"

#include <QLoggingCategory>
#include <QString>

namespace dovrik {

void keepToolkitNotesOffStandardError()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

} // namespace dovrik
