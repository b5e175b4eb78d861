#include "gui/extras/jokesviewer.h"

#include "core/content.h"
#include "gui/shell/controls.h"
#include "gui/shell/design.h"
#include "gui/shell/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavex {

namespace {
const QString form = QStringLiteral("frmpric");

FormDesign viewerDesign(const FormText& text) {
    FormDesign d;
    d.caption = text[QStringLiteral("caption")];
    d.clientWidth = 5415;
    d.clientHeight = 3285;
    d.border = FormDesign::Border::Sizable;
    d.placement = FormDesign::Placement::Design;
    d.left = 2370;
    d.top = 2400;
    d.taskbar = true;
    d.icon = QStringLiteral("house-car.svg");
    return d;
}

void paintWhite(QWidget* widget) {
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    widget->setAutoFillBackground(true);
}

// The viewer's labels stand on the white picture box.
QLabel* addWhiteLabel(QWidget* parent, const char* name, const QRect& where) {
    QLabel* label = addLabel(parent, QLatin1String(name), QString(), where);
    paintWhite(label);
    return label;
}

// The first settings file of the program that is there but is no ordinary file, or empty.
// QSettings reads its files as it is constructed, and it opens a FIFO blocking: one in
// place of a settings file would hang the program until something wrote to it.
QString oddSettingsFile(const QString& program) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        // A store of a name no program uses tells where the files of this scope live.
        const QSettings probe(QSettings::NativeFormat, scope, QStringLiteral("kavex-probe"),
                              QStringLiteral("probe"));
        const QDir base = QFileInfo(QFileInfo(probe.fileName()).path()).path();
        for (const QString& name : {program + u'/' + program, program}) {
            const QFileInfo file(base.filePath(name + QStringLiteral(".conf")));
            if (file.exists() && !file.isFile())
                return file.filePath();
        }
    }
    return {};
}

// A stored value as one printable line, for a warning.
QString printable(const QString& value) {
    QString line;
    for (QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}
} // namespace

Forms::Factory JokesViewer::factory(const QString& directory) {
    auto state = std::make_shared<TipsState>();
    return [state, directory] { return new JokesViewer(state, directory); };
}

JokesViewer::JokesViewer(std::shared_ptr<TipsState> state, const QString& directory)
    : FormWindow(form, viewerDesign(FormText(form))), m_state(std::move(state)),
      m_directory(directory) {
    const FormText text(form);
    const auto accessible = [&](const char* name) {
        return text.in(QStringLiteral("accessible"), QLatin1String(name));
    };

    auto* ok = addButton(this, QStringLiteral("cmdOK"), text[QStringLiteral("cmdOK")],
                         twipsRect(4080, 120, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &JokesViewer::dismiss);
    setDefaultButton(ok);

    // A picture box takes the focus in its turn, though it does nothing with it.
    auto* board = new Picture(QStringLiteral("radiation.svg"), PictureFit::Natural, this);
    board->setObjectName(QStringLiteral("Picture1"));
    board->setGeometry(twipsRect(120, 120, 3735, 2715));
    board->setFocusPolicy(Qt::StrongFocus);
    board->setAccessibleName(accessible("Picture1"));
    paintWhite(board);

    auto* heading = addWhiteLabel(board, "Label1", twipsRect(540, 180, 2655, 255));
    heading->setAccessibleName(accessible("Label1"));
    m_jokeText = addWhiteLabel(board, "lblTipText", twipsRect(180, 840, 3255, 1635));
    m_jokeText->setAccessibleName(accessible("lblTipText"));

    auto* next = addButton(this, QStringLiteral("cmdNextTip"), text[QStringLiteral("cmdNextTip")],
                           twipsRect(4080, 600, 1215, 375));
    connect(next, &QPushButton::clicked, this, &JokesViewer::showNextJoke);

    setFocusOrder({ok, board, next});
}

QString JokesViewer::tipsPath() const {
    const QString directory =
        m_directory.isEmpty() ? QCoreApplication::applicationDirPath() : m_directory;
    return QDir(directory).filePath(QStringLiteral("TIPOFDAY.TXT"));
}

int JokesViewer::showTipsAtStartup() {
    // Stored under the executable's name: ~/.config/kavex/kavex.conf on Linux, the registry
    // key HKEY_CURRENT_USER\Software\kavex\kavex on Windows. Read only, never written.
    const QString program = QCoreApplication::applicationName();
    if (const QString odd = oddSettingsFile(program); !odd.isEmpty()) {
        qWarning("kavex: the settings file %s is no ordinary file; its settings are not read",
                 qPrintable(printable(odd)));
        return 1;
    }
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, program, program);
    const QVariant value = settings.value(QStringLiteral("Options/Show Tips at Startup"));
    if (!value.isValid())
        return 1;
    // An INI value with commas in it reads as a list: it is no number either way.
    const QString stored = value.typeId() == QMetaType::QStringList
                               ? value.toStringList().join(QLatin1Char(','))
                               : value.toString();
    // Spaces around the number are what a hand-edited file tends to have; they are allowed.
    bool isNumber = false;
    const int number = stored.trimmed().toInt(&isNumber, 10);
    if (isNumber)
        return number;
    qWarning("kavex: the setting \"Show Tips at Startup\" is not a whole number: \"%s\"; "
             "taken as 1",
             qPrintable(printable(stored)));
    return 1;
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
        showText(FormText(form)[QStringLiteral("notFound")]);
        break;
    case TipsFile::Status::Unreadable:
        showText(
            FormText(form)[QStringLiteral("unreadable")].arg(QDir::toNativeSeparators(path), why));
        break;
    }
}

TipsFile::Status JokesViewer::loadJokes(const QString& path, QString* why) {
    const TipsFile file = readTipsFile(path);
    if (file.status != TipsFile::Status::Loaded) {
        if (why)
            *why = file.error;
        return file.status;
    }
    m_state->tips.append(file.tips);
    pickJoke();
    return file.status;
}

void JokesViewer::pickJoke() {
    // floor(r * n) + 1 is uniform over 1..n; with no jokes it is 1.
    const double r = m_state->random.generateDouble();
    const double n =
        double(std::min<qsizetype>(m_state->tips.size(), std::numeric_limits<qint32>::max() - 1));
    m_state->current = qint32(std::floor(r * n)) + 1;
    displayCurrentJoke();
}

void JokesViewer::displayCurrentJoke() {
    const QStringList& tips = m_state->tips;
    if (m_state->current >= 1 && m_state->current <= tips.size())
        showText(tips[m_state->current - 1]);
}

void JokesViewer::showText(const QString& text) {
    const QString shown = text.left(longestShown); // a huge joke: only what can be seen
    m_jokeText->setText(shown);
    m_jokeText->setAccessibleDescription(shown);
}

void JokesViewer::dismiss() {
    Forms::instance().unload(objectName());
}

QList<std::pair<QLabel*, QString>> JokesViewer::runTimeTexts() const {
    return {{m_jokeText, FormText(form)[QStringLiteral("notFound")]}};
}

} // namespace kavex
