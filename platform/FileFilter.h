#pragma once

#include <QString>
#include <QStringList>

// A filter string in the form "Text|*.A|Other text|*.B;*.C" as Qt's name filters, one per pair,
// in order, so that the 1-based filter index N is name filter N - 1.
QStringList NameFiltersOf(const QString& Filter);
// The 1-based index of NameFilter among the name filters of Filter; 1 when it is not there.
int FilterIndexOf(const QString& Filter, const QString& NameFilter);
