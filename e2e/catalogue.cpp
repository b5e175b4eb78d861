// Writes the program's questionnaires as JSON on standard output, as their definitions give
// them: each one's window keys, answer pairs, focus order and the frames of its two windows.
// The end-to-end tests take their tables of questionnaires from it, so that a new definition
// is tested without a word of the tests changed.

#include "questionnaires/catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace kavex;

namespace {
QJsonObject windowOf(const QString& key, const WindowDesign& design) {
    const bool placed = design.placement == WindowDesign::Placement::Design;
    return {
        {"key", key},
        {"taskbar", design.taskbar},
        {"controlBox", design.controlBox},
        {"minButton", design.minButton},
        {"maxButton", design.maxButton},
        // twips, where the design places its client area; null where the system or the
        // screen's centre places it
        {"position",
         placed ? QJsonValue(QJsonArray{design.position.left, design.position.top}) : QJsonValue()},
    };
}
} // namespace

int main() {
    QJsonArray questionnaires;
    for (const QuestionnaireDefinition& questionnaire : allQuestionnaires()) {
        QJsonObject entry = windowOf(questionnaire.windowKey, questionnaire.frame);
        entry.insert("pairs", int(questionnaire.rows.size()));
        entry.insert("focusOrder", QJsonArray::fromStringList(questionnaire.focusOrder));
        entry.insert("result",
                     windowOf(questionnaire.result.windowKey, questionnaire.result.frame));
        questionnaires.append(entry);
    }
    const QByteArray json = QJsonDocument(questionnaires).toJson();
    return std::fwrite(json.constData(), 1, size_t(json.size()), stdout) == size_t(json.size()) ? 0
                                                                                                : 1;
}
