#pragma once
// The one language every window of a run speaks. The design's Russian keeps its texts at the
// top of content/text/ and its pictures at the top of content/pictures/; every other language
// has a folder of its own beside them (content/text/en/, content/pictures/en/), holding the
// same files, and its sample jokes in a folder beside the program (en/TIPOFDAY.TXT).

#include <QString>
#include <QStringList>

namespace kavex {

inline constexpr QLatin1StringView designLanguage{"ru"};
inline constexpr QLatin1StringView fallbackLanguage{"en"};

// The languages Kavex has texts in: Russian, then one per folder of content/text/.
QStringList textLanguages();

// The language for a user whose UI languages (QLocale::uiLanguages(), most wanted first) are
// these: the first of them that Kavex has texts in, Russian for the C and POSIX locales (the
// design's own), English for every other language.
QString languageFor(const QStringList& uiLanguages, const QStringList& available = textLanguages());

// The language for the user running Kavex, from QLocale's UI languages (which follow
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG).
QString userLanguage();

// The language of the run; Russian until useLanguage() is called. Set once, before the first
// window is built: texts already read stay as they were.
QString language();
void useLanguage(const QString& language);

// Where the run's language keeps its own copy of name under base: base/name for Russian,
// base/<language>/name for every other; without a base, relative (imgpric.jpg,
// en/imgpric.jpg); without a name, the language's folder under base.
QString languagePath(const QString& base, const QString& name = {});

} // namespace kavex
