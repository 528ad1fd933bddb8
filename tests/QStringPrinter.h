// Shows a QString in GoogleTest's messages as its text in quotes, instead of a dump of its bytes.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
