#include "core/jokelist.h"

#include <algorithm>
#include <iterator>

namespace kavex {

void JokeList::append(const TipsText& reading) {
    if (reading.isEmpty())
        return;
    const auto same = [&](const Content& content) { return content.text.sameBytes(reading); };
    qsizetype at = m_lastRead;
    if (at < 0 || !same(m_contents[at])) {
        at = std::find_if(m_contents.cbegin(), m_contents.cend(), same) - m_contents.cbegin();
        if (at == m_contents.size())
            m_contents.append({reading, m_size});
    }
    // Its lines once more, at the end of its own; the contents after it move along.
    for (qsizetype i = at; i < m_contents.size(); ++i)
        m_contents[i].end += reading.size();
    m_size += reading.size();
    m_lastRead = at;
}

QString JokeList::at(qint64 i, qsizetype maxLength) const {
    Q_ASSERT(i >= 0 && i < m_size);
    const auto content = std::upper_bound(m_contents.cbegin(), m_contents.cend(), i,
                                          [](qint64 at, const Content& c) { return at < c.end; });
    const qint64 start = content == m_contents.cbegin() ? 0 : std::prev(content)->end;
    return content->text.at(qsizetype((i - start) % content->text.size()), maxLength);
}

QStringList JokeList::toList() const {
    QStringList jokes;
    for (qint64 i = 0; i < m_size; ++i)
        jokes.append(at(i));
    return jokes;
}

bool JokeList::contains(const QString& text) const {
    for (const Content& content : m_contents)
        for (qsizetype i = 0; i < content.text.size(); ++i)
            if (content.text.at(i) == text)
                return true;
    return false;
}

const TipsText* JokeList::readingOfSize(qsizetype bytes) const {
    if (m_lastRead >= 0 && m_contents[m_lastRead].text.bytes().size() == bytes)
        return &m_contents[m_lastRead].text;
    for (const Content& content : m_contents)
        if (content.text.bytes().size() == bytes)
            return &content.text;
    return nullptr;
}

qint64 JokeList::bytesHeld() const {
    qint64 bytes = m_contents.capacity() * qint64(sizeof(Content));
    for (const Content& content : m_contents)
        bytes += content.text.bytesHeld();
    return bytes;
}

} // namespace kavex
