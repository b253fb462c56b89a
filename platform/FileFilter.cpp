#include "platform/FileFilter.h"

QStringList NameFiltersOf(const QString& Filter) {
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList NameFilters;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        const QString& Text = Parts[I];
        QString Patterns = Parts[I + 1];
        Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt takes the patterns from the last parentheses; a text that already ends with them is
        // shown as it is.
        const QString InParentheses = QLatin1Char('(') + Patterns + QLatin1Char(')');
        NameFilters.append(Text.endsWith(InParentheses) ? Text : Text + QLatin1Char(' ') + InParentheses);
    }
    return NameFilters;
}

int FilterIndexOf(const QString& Filter, const QString& NameFilter) {
    const qsizetype Position = NameFiltersOf(Filter).indexOf(NameFilter);
    return Position < 0 ? 1 : static_cast<int>(Position) + 1;
}
