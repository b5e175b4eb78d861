#include "core/jokelist.h"

#include <algorithm>
#include <iterator>

namespace kavex {

void JokeList::append(const TipsText& reading) {
    if (reading.isEmpty())
        return;
    m_size += reading.size();
    if (!m_runs.isEmpty() && m_runs.last().text.sameBytes(reading)) {
        m_runs.last().end = m_size;
        return;
    }
    const auto known = std::find_if(m_distinct.cbegin(), m_distinct.cend(),
                                    [&](const TipsText& text) { return text.sameBytes(reading); });
    if (known != m_distinct.cend()) {
        m_runs.append({*known, m_size}); // shares the bytes read earlier
        return;
    }
    m_distinct.append(reading);
    m_runs.append({reading, m_size});
}

QString JokeList::at(qint64 i, qsizetype maxLength) const {
    Q_ASSERT(i >= 0 && i < m_size);
    const auto run = std::upper_bound(m_runs.cbegin(), m_runs.cend(), i,
                                      [](qint64 at, const Run& r) { return at < r.end; });
    const qint64 start = run == m_runs.cbegin() ? 0 : std::prev(run)->end;
    return run->text.at(qsizetype((i - start) % run->text.size()), maxLength);
}

QStringList JokeList::toList() const {
    QStringList jokes;
    for (qint64 i = 0; i < m_size; ++i)
        jokes.append(at(i));
    return jokes;
}

bool JokeList::contains(const QString& text) const {
    for (const TipsText& reading : m_distinct)
        for (qsizetype i = 0; i < reading.size(); ++i)
            if (reading.at(i) == text)
                return true;
    return false;
}

const TipsText* JokeList::readingOfSize(qsizetype bytes) const {
    if (!m_runs.isEmpty() && m_runs.last().text.bytes().size() == bytes)
        return &m_runs.last().text;
    for (const TipsText& reading : m_distinct)
        if (reading.bytes().size() == bytes)
            return &reading;
    return nullptr;
}

qint64 JokeList::bytesHeld() const {
    qint64 bytes =
        m_runs.capacity() * qint64(sizeof(Run)) + m_distinct.capacity() * qint64(sizeof(TipsText));
    for (const TipsText& reading : m_distinct)
        bytes += reading.bytesHeld();
    return bytes;
}

} // namespace kavex
