#pragma once

#include "gui/shell/designedwindow.h"

#include <QDeadlineTimer>
#include <QFrame>

#include <chrono>

class QTimer;

namespace kavex {

// A frame that reports clicks on its own surface, not those on the controls inside it.
// An etched box, as a frame without caption is drawn: a group box would make the style
// decode its frame image (and load every image format plugin) before the first paint.
class SurfaceFrame : public QFrame {
    Q_OBJECT
public:
    explicit SurfaceFrame(QWidget* parent);

signals:
    void surfaceClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressedOnSurface = false;
};

// The start-up window: the title for two seconds or until a click, then the main menu.
class SplashWindow : public DesignedWindow {
    Q_OBJECT
public:
    SplashWindow();

    // The splash stays for this long after its creation, unless clicked.
    static constexpr std::chrono::milliseconds showTime{2000};

    // Hands over once showTime has passed since the window was created; a tick that comes
    // sooner only sets the timer for what is left.
    void onTimeout();
    void onFrameClicked() { handOver(); }

protected:
    void keyPressEvent(QKeyEvent* event) override; // a typed character ends the program
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void handOver();

    QTimer* m_timer;
    bool m_handedOver = false;
    QDeadlineTimer m_handOverAt;
};

} // namespace kavex
