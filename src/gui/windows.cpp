/*
 * Fills the window registry with one factory per window: the fixed windows under their keys, the
 * jokes viewer with its shared state, and two windows for each questionnaire in the catalogue. A
 * questionnaire's factory connects the new window's submitted score to its result window, which is
 * loaded through the registry, judged and then shown. installAccessibility registers the
 * accessibility factories for the program's own widgets.
 */
#include "gui/windows.h"
#include "gui/windowkeys.h"

#include "gui/extras/aboutbox.h"
#include "gui/extras/jokesviewer.h"
#include "gui/posture/posturereader.h"
#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "gui/shell/announcer.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "gui/shell/windowregistry.h"
#include "questionnaires/catalogue.h"

#include <QAccessible>

#include <memory>

namespace kavex {

namespace {
// Registers the questionnaire window and the result window of a questionnaire.
void addQuestionnaire(WindowRegistry& registry, const QuestionnaireDefinition& definition) {
    // The registry is captured by reference and the definition by value, so the registry must
    // outlive every window this factory builds.
    registry.add(definition.windowKey, [&registry, definition] {
        auto* questionnaire = new QuestionnaireWindow(definition);
        // With the registry as the context object, the connection also goes when the registry is
        // destroyed.
        QObject::connect(questionnaire, &QuestionnaireWindow::submitted, &registry,
                         [&registry, key = definition.result.windowKey](int score) {
                             // A result window judges the score it is created for; one that
                             // is open already keeps its verdict and only comes forward.
                             if (!registry.find(key))
                                 if (auto* result = qobject_cast<ResultWindow*>(registry.load(key)))
                                     result->judge(score);
                             // Whether it was just judged or was already open, the result window
                             // comes forward here.
                             registry.show(key);
                         });
        return questionnaire;
    });
    registry.add(definition.result.windowKey,
                 [result = definition.result, questionnaire = definition.windowKey] {
                     return new ResultWindow(result, questionnaire);
                 });
}
} // namespace

void registerWindows(WindowRegistry& registry) {
    registry.add(windows::Splash, [] { return new SplashWindow; });
    registry.add(windows::MainMenu, [] { return new MainMenu; });
    registry.add(windows::PostureReader, [] { return new PostureReader; });
    registry.add(windows::AboutBox, [] { return new AboutBox; });
    addJokesViewer(registry);
    for (const QuestionnaireDefinition& questionnaire : allQuestionnaires())
        addQuestionnaire(registry, questionnaire);
}

void addJokesViewer(WindowRegistry& registry, const QString& directory) {
    // Each call makes a new state, and every viewer the factory builds shares it. A viewer that is
    // unloaded and rebuilt sees the same list, while calling this again replaces the factory and
    // starts an empty list.
    auto state = std::make_shared<JokesState>();
    registry.add(windows::JokesViewer,
                 [state, directory] { return new JokesViewer(state, directory); });
}

void installAccessibility() {
    QAccessible::installFactory(windowAccessible);
    QAccessible::installFactory(announcerAccessible);
    QAccessible::installFactory(postureBoxAccessible);
}

} // namespace kavex
