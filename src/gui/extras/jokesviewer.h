#pragma once

#include "core/content.h"
#include "core/jokelist.h"
#include "core/tipsfile.h"
#include "gui/shell/designedwindow.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <memory>

class QLabel;

namespace kavex {

class Announcer;

// What the jokes viewer keeps for the whole run. The window is built afresh on every opening;
// this outlives it, held by the viewer's entry in the registry (addJokesViewer).
struct JokesState {
    JokeList jokes;     // every line of every reading so far; position n is jokes.at(n - 1)
    qint64 current = 0; // position of the joke on show; 0 before the first pick
    QRandomGenerator random{quint32(QDateTime::currentMSecsSinceEpoch())};
};

// The jokes viewer: a random line of TIPOFDAY.TXT at a time, "Следующий" for another.
class JokesViewer : public DesignedWindow {
    Q_OBJECT
public:
    // directory: where TIPOFDAY.TXT is looked for; empty means the user's own file, else the
    // one beside the program's executable (tipsFilePath; tests point it elsewhere).
    JokesViewer(std::shared_ptr<JokesState> state, const QString& directory);

    void onLoad() override;

    // Appends every line of the file at path to the joke list and picks one. Anything but
    // Loaded leaves the list as it was; for Unreadable, *why says why in words.
    TipsFile::Status loadJokes(const QString& path, QString* why = nullptr);
    // Puts the current joke into lblTipText; with no jokes it leaves the text as it is.
    void displayCurrentJoke();

    // "Следующий": picks a joke, shows it and tells a screen reader.
    void showNextJoke();
    // "OK": unloads the window.
    void dismiss();

    const JokesState& state() const { return *m_state; }
    QString tipsPath() const;

    // Why a jokes file could not be read, in words for the text area.
    static QString reasonText(const TipsFile& file);

    // The most of one joke that lblTipText is given: ten times what it can show, while laying
    // out a whole line of a 16 MiB file would take a second and 600 MB.
    static constexpr qsizetype longestShown = 4096;

    QList<std::pair<QLabel*, QString>> runTimeTexts() const override;

private:
    void pickJoke();
    void showText(const QString& text);

    std::shared_ptr<JokesState> m_state;
    QString m_directory;
    const WindowTexts m_texts; // the viewer's own texts, read once
    QLabel* m_jokeText;
    QWidget* m_board = nullptr; // the picture box that holds the joke
    Announcer* m_announcer = nullptr;
};

} // namespace kavex
