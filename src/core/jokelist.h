#pragma once
// The jokes viewer's list of jokes: every reading of the jokes file, kept for the whole run.

#include "core/tipsfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavex {

// Every line of every reading so far, as the jokes viewer keeps them for the whole run. Each
// distinct content is kept once, with the number of times it was read: memory grows with the
// distinct contents read, not with the readings, whatever order they come in. The list runs
// through the contents in the order each was first read, every one's lines as many times
// over as it was read; it does not keep the order of the readings, which no pick needs, as
// picks are uniform over all lines.
class JokeList {
public:
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void append(const TipsText& reading);
    // Joke i of the whole list (0 <= i < size()); maxLength as for TipsText::at.
    QString at(qint64 i, qsizetype maxLength = -1) const;
    // For checks on small lists: every joke, in list order, and whether one of them is text.
    QStringList toList() const;
    bool contains(const QString& text) const;
    qint64 bytesHeld() const;
    // A reading of the list that holds that many bytes (the last one read first), if any.
    const TipsText* readingOfSize(qsizetype bytes) const;

private:
    struct Content {
        TipsText text;
        qint64 end; // position after its last line in the whole list, its lines repeated once
                    // for every time it was read
    };
    QList<Content> m_contents; // one per distinct content, in the order first read
    qsizetype m_lastRead = -1; // the content read last, the likeliest to be read again
    qint64 m_size = 0;
};

} // namespace kavex
