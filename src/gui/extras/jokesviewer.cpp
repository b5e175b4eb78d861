#include "gui/extras/jokesviewer.h"

#include "gui/windowkeys.h"

#include "core/content.h"
#include "core/language.h"
#include "core/settings.h"
#include "gui/shell/announcer.h"
#include "gui/shell/controls.h"
#include "gui/shell/fonts.h"
#include "gui/shell/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
WindowDesign viewerDesign() {
    return {.client = {5415, 3285},
            .border = WindowDesign::Border::Sizable,
            .position = {2370, 2400},
            .taskbar = true,
            .icon = u"house-car.svg"_s};
}

// The picture box is white by design, whatever the palette; its text is black with it.
void paintWhite(QWidget* widget) {
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(white);
    widget->setAutoFillBackground(true);
}

// The viewer's labels stand on the white picture box.
QLabel* addWhiteLabel(QWidget* parent, const char* name, const QRect& where) {
    QLabel* label = addLabel(parent, QLatin1String(name), QString(), where);
    paintWhite(label);
    return label;
}

} // namespace

JokesViewer::JokesViewer(std::shared_ptr<JokesState> state, const QString& directory)
    : DesignedWindow(windows::JokesViewer, viewerDesign()), m_state(std::move(state)),
      m_directory(directory), m_texts(windows::JokesViewer) {
    const WindowTexts& text = m_texts;
    const auto accessible = [&](const char* name) {
        return text.in(u"accessible"_s, QLatin1String(name));
    };

    auto* ok = addButton(this, u"cmdOK"_s, text[u"cmdOK"_s], twipsRect(4080, 120, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &JokesViewer::dismiss);
    setDefaultButton(ok);

    // A picture box takes the focus in its turn, though it does nothing with it.
    auto* board = m_board = new Picture(u"radiation.svg"_s, PictureFit::Natural, this);
    board->setObjectName(u"Picture1"_s);
    board->setGeometry(twipsRect(120, 120, 3735, 2715));
    board->setFocusPolicy(Qt::StrongFocus);
    board->setAccessibleName(accessible("Picture1"));
    paintWhite(board);

    auto* heading = addWhiteLabel(board, "Label1", twipsRect(540, 180, 2655, 255));
    heading->setAccessibleName(accessible("Label1"));
    m_jokeText = addWhiteLabel(board, "lblTipText", twipsRect(180, 840, 3255, 1635));
    m_jokeText->setAccessibleName(accessible("lblTipText"));

    auto* next =
        addButton(this, u"cmdNextTip"_s, text[u"cmdNextTip"_s], twipsRect(4080, 600, 1215, 375));
    connect(next, &QPushButton::clicked, this, &JokesViewer::showNextJoke);

    m_announcer = new Announcer(accessible("announcer"), this);

    setFocusOrder({ok, board, next});
}

QString JokesViewer::tipsPath() const {
    if (m_directory.isEmpty())
        // Each language's sample beside the program; a user's own file whatever the language.
        return tipsFilePath(languagePath(QCoreApplication::applicationDirPath()));
    return QDir(m_directory).filePath(u"TIPOFDAY.TXT"_s);
}

void JokesViewer::onLoad() {
    if (showTipsAtStartup() == 0) {
        // The registry's show, which is creating the window, shows it right after: the
        // viewer opens with an empty text area and no file is read.
        hide();
        return;
    }
    show(); // before the file is read
    m_state->random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    const QString path = tipsPath();
    QString why;
    switch (loadJokes(path, &why)) {
    case TipsFile::Status::Loaded:
        break;
    case TipsFile::Status::Missing:
        showText(m_texts[u"notFound"_s]);
        break;
    case TipsFile::Status::Unreadable:
        showText(m_texts[u"unreadable"_s].arg(QDir::toNativeSeparators(path), why));
        break;
    }
}

QString JokesViewer::reasonText(const TipsFile& file) {
    const WindowTexts text(windows::JokesViewer);
    const auto reason = [&](const char* key) { return text.in(u"reasons"_s, QLatin1String(key)); };
    const auto withDetail = [&](const char* key) {
        return file.detail.isEmpty() ? reason(key) : u"%1 (%2)"_s.arg(reason(key), file.detail);
    };
    switch (file.reason) {
    case TipsFile::Reason::None:
        break;
    case TipsFile::Reason::NoAccess:
        return reason("noAccess");
    case TipsFile::Reason::OpenError:
        return withDetail("openError");
    case TipsFile::Reason::ReadError:
        return withDetail("readError");
    case TipsFile::Reason::TooBig:
        return reason("tooBig").arg(tipsFileLimit / (1024 * 1024));
    }
    return {};
}

TipsFile::Status JokesViewer::loadJokes(const QString& path, QString* why) {
    const TipsFile file = readTipsFile(path, &m_state->jokes);
    if (file.status != TipsFile::Status::Loaded) {
        if (why)
            *why = reasonText(file);
        return file.status;
    }
    m_state->jokes.append(file.tips);
    pickJoke();
    return file.status;
}

void JokesViewer::pickJoke() {
    // Uniform over 1..n, however long the list has grown (past 2^31 lines after enough
    // openings of a big file); with no jokes it is 1.
    const qint64 n = m_state->jokes.size();
    m_state->current = (n > 0 ? qint64(m_state->random.bounded(quint64(n))) : 0) + 1;
    displayCurrentJoke();
}

void JokesViewer::displayCurrentJoke() {
    const JokeList& jokes = m_state->jokes;
    if (m_state->current >= 1 && m_state->current <= jokes.size())
        showText(jokes.at(m_state->current - 1, longestShown)); // only the joke on show is decoded
}

void JokesViewer::showText(const QString& text) {
    const QString shown = text.left(longestShown); // a huge joke: only what can be seen
    m_jokeText->setText(shown);
    // A screen reader speaks the window's description with its caption as the window opens
    // (or comes back), and the picture box's as it takes the focus.
    for (QWidget* describes : QWidgetList{this, m_jokeText, m_board})
        describes->setAccessibleDescription(shown);
}

void JokesViewer::showNextJoke() {
    pickJoke();
    // The focus stays on "Следующий": the joke it brought (perhaps the same again) is read
    // out from there.
    if (!m_state->jokes.isEmpty() && !m_jokeText->text().isEmpty())
        m_announcer->announce(m_jokeText->text());
}

void JokesViewer::dismiss() {
    emit unloadRequested(objectName());
}

QList<std::pair<QLabel*, QString>> JokesViewer::runTimeTexts() const {
    return {{m_jokeText, m_texts[u"notFound"_s]}};
}

} // namespace kavex
