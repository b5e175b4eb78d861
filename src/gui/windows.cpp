#include "gui/windows.h"
#include "gui/windowkeys.h"

#include "gui/extras/aboutbox.h"
#include "gui/extras/jokesviewer.h"
#include "gui/posture/posturereader.h"
#include "gui/questionnaires/questionnairewindow.h"
#include "gui/shell/announcer.h"
#include "gui/shell/forms.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "questionnaires/catalogue.h"

#include <QAccessible>

namespace kavex {

void registerWindows(Forms& forms) {
    forms.add(windows::Splash, [] { return new SplashWindow; });
    forms.add(windows::MainMenu, [] { return new MainMenu; });
    forms.add(windows::PostureReader, [] { return new PostureReader; });
    forms.add(windows::AboutBox, [] { return new AboutBox; });
    forms.add(windows::JokesViewer, JokesViewer::factory());
    for (const QuestionnaireDefinition& questionnaire : allQuestionnaires())
        addQuestionnaire(forms, questionnaire);
}

void installAccessibility() {
    QAccessible::installFactory(formWindowAccessible);
    QAccessible::installFactory(announcerAccessible);
    QAccessible::installFactory(postureBoxAccessible);
}

} // namespace kavex
