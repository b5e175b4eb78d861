#pragma once
// Driving a questionnaire: ticking boxes, pressing "Готов!" and reading the result window.

#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "gui/shell/pictures.h"
#include "testkit.h"

#include <functional>

#include <QCheckBox>
#include <QPushButton>

namespace kavex::testkit {

inline QuestionnaireWindow* openTest(WindowRegistry& registry, const QString& form) {
    return qobject_cast<QuestionnaireWindow*>(registry.show(form));
}

inline void tick(QuestionnaireWindow* window, const QStringList& boxes) {
    for (const QString& name : boxes)
        window->box(name)->setChecked(true);
}

inline ResultWindow* pressReady(WindowRegistry& registry, QuestionnaireWindow* window) {
    window->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    return registry.find<ResultWindow>(window->definition().result.windowKey);
}

// Some set of boxes whose points add up to the target, found from the answer key itself.
inline QStringList ticksScoring(const QList<KeyEntry>& key, int target) {
    QStringList chosen;
    std::function<bool(qsizetype, int)> search = [&](qsizetype i, int left) {
        if (left == 0)
            return true;
        if (i == key.size() || left < 0)
            return false;
        chosen.append(QLatin1String(key[i].box));
        if (key[i].points > 0 && search(i + 1, left - key[i].points))
            return true;
        chosen.removeLast();
        return search(i + 1, left);
    };
    if (!search(0, target))
        qWarning("no ticks score %d", target);
    return chosen;
}

// The icon a band picture control gives the window.
inline qint64 iconOf(ResultWindow* result, const char* control) {
    return pictureIcon(result->findChild<Picture*>(QLatin1String(control))->pictureName())
        .cacheKey();
}

} // namespace kavex::testkit
