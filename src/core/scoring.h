#pragma once
// Scoring a yes/no questionnaire and choosing its verdict: pure functions of the answer key,
// the ticked boxes and the result bands, apart from any window.

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace kavex {

// One entry of the answer key: a box (yes<k> or no<k>) and the points a tick on it adds.
struct KeyEntry {
    const char* box = nullptr;
    int points = 0;
};

// The sum of the points of every ticked box of the key. Both boxes of a pair may be ticked
// (the window lets either tick be taken back), and then both count.
int score(const QList<KeyEntry>& key, const QSet<QString>& ticked);

struct Band {
    std::optional<double> lower{}; // the score is at least this
    std::optional<double> upper{}; // the score is at most this (below it, where strict)
    bool strictUpper = false;
    const char* picture = nullptr; // picture control whose image becomes the window icon
};

// The bands the score lies in, in the order they are listed.
QList<int> matchingBands(const QList<Band>& bands, double score);

// The band whose verdict the score gets: where neighbouring bands share an edge, the later
// band in the list wins. None when the score lies in no band.
std::optional<int> verdictBand(const QList<Band>& bands, double score);

} // namespace kavex
