/*
 * Reads a questionnaire's texts by control name through WindowTexts. QuestionnaireText::load takes
 * the four fixed controls, then one question per given label, in order. ResultText::load reads the
 * result window's verdict list, close button and optional fixed label through
 * WindowTexts::resultOf.
 */
#include "questionnaires/texts.h"

#include "core/content.h"

using namespace Qt::StringLiterals;

namespace kavex {

QuestionnaireText QuestionnaireText::load(const QString& window,
                                          const QStringList& questionLabels) {
    const WindowTexts text(window);
    QuestionnaireText texts{.instruction = text[u"Label2"_s],
                            .columns = text[u"Label3"_s],
                            .ready = text[u"OKButton"_s],
                            .cancel = text[u"CancelButton"_s]};
    for (const QString& label : questionLabels)
        texts.questions.append(text[label]);
    return texts;
}

ResultText ResultText::load(const QString& questionnaire, const QString& closeButton,
                            const QString& fixedLabel) {
    const WindowTexts text = WindowTexts::resultOf(questionnaire);
    // An empty fixedLabel skips the lookup and leaves that text empty.
    return {.verdicts = text.list(u"verdicts"_s),
            .close = text[closeButton],
            .fixedLabel = fixedLabel.isEmpty() ? QString() : text[fixedLabel]};
}

} // namespace kavex
