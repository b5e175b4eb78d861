#pragma once
// The jokes viewer's list of jokes: every reading of the jokes file, kept for the whole run.

#include "core/tipsfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavex {

// Every line of every reading so far, in reading order, as the jokes viewer keeps them for the
// whole run. Memory grows with the distinct contents read, not with the readings: a reading
// of the same bytes as the one before only counts it once more, and one of bytes read earlier
// shares them.
class JokeList {
public:
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void append(const TipsText& reading);
    // Joke i of the whole list (0 <= i < size()); maxLength as for TipsText::at.
    QString at(qint64 i, qsizetype maxLength = -1) const;
    // For checks on small lists: every joke, in order, and whether one of them is text.
    QStringList toList() const;
    bool contains(const QString& text) const;
    qint64 bytesHeld() const;
    // A reading of the list that holds that many bytes (the last one first), if any.
    const TipsText* readingOfSize(qsizetype bytes) const;

private:
    struct Run {
        TipsText text;
        qint64 end; // position after this run's last line in the whole list
    };
    QList<Run> m_runs; // consecutive readings of the same bytes are one run
    QList<TipsText> m_distinct;
    qint64 m_size = 0;
};

} // namespace kavex
