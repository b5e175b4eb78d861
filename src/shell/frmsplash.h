#pragma once

#include "shell/forms.h"

#include <QGroupBox>

class QTimer;

namespace kavex {

// A frame that reports clicks on its own surface, not those on the controls inside it.
class SurfaceFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void surfaceClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressedOnSurface = false;
};

// The start-up window: the title for two seconds or until a click, then the main menu.
class frmSplash : public FormWindow {
    Q_OBJECT
public:
    frmSplash();

    void Timer1_Timer() { handOver(); }
    void Frame1_Click() { handOver(); }

protected:
    void keyPressEvent(QKeyEvent* event) override; // Form_KeyPress

private:
    void handOver();

    QTimer* m_timer;
};

} // namespace kavex
