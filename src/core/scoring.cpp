#include "core/scoring.h"

namespace kavex {

int score(const QList<KeyEntry>& key, const QSet<QString>& ticked) {
    int total = 0;
    for (const KeyEntry& entry : key)
        if (ticked.contains(QLatin1String(entry.box)))
            total += entry.points;
    return total;
}

QList<int> matchingBands(const QList<Band>& bands, double score) {
    QList<int> matches;
    for (int i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        const bool aboveLower = !band.lower || score >= *band.lower;
        const bool belowUpper =
            !band.upper || (band.strictUpper ? score < *band.upper : score <= *band.upper);
        if (aboveLower && belowUpper)
            matches.append(i);
    }
    return matches;
}

std::optional<int> verdictBand(const QList<Band>& bands, double score) {
    const QList<int> matches = matchingBands(bands, score);
    if (matches.isEmpty())
        return std::nullopt;
    return matches.last();
}

} // namespace kavex
