/*
 * Holds the helpers the questionnaire definitions share: the control names for the two focus
 * orders, and the default frame for questionnaire and result windows.
 */
#include "questionnaires/definition.h"

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
QStringList answerPairs(int pairs) {
    QStringList names;
    for (int k = 1; k <= pairs; ++k)
        names << u"yes%1"_s.arg(k) << u"no%1"_s.arg(k);
    return names;
}
} // namespace

QStringList buttonsThenPairs(int pairs) {
    return QStringList{u"OKButton"_s, u"CancelButton"_s} + answerPairs(pairs);
}

QStringList pairsThenButtons(int pairs) {
    return answerPairs(pairs) + QStringList{u"CancelButton"_s, u"OKButton"_s};
}

WindowDesign questionnaireFrame(int clientWidth, int clientHeight, const QString& icon) {
    return {.client = {clientWidth, clientHeight}, .position = testWindowPosition, .icon = icon};
}

QStringList QuestionnaireDefinition::questionLabels() const {
    QStringList labels;
    for (const QuestionRow& row : rows)
        labels.append(QLatin1String(row.label));
    return labels;
}

} // namespace kavex
