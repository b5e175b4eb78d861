#include "gui/questionnaires/questionnairewindow.h"

#include "gui/questionnaires/layout.h"
#include "gui/shell/controls.h"
#include "gui/shell/fonts.h"
#include "questionnaires/texts.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
// An answer box takes a click anywhere on its design rectangle, not only on the square drawn
// at its left: the rectangle is the box, as the design lays it out.
class AnswerBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The layout every questionnaire window shares (twips); the definitions give the rest.
constexpr int headerLeft = 4440, headerWidth = 2055, headerHeight = 375; // the "Да Нет" header
constexpr int questionLeft = 120;
constexpr int yesLeft = 4560, noLeft = 6000, boxWidth = 1215, boxHeight = 495;
// The first row's boxes are narrower: the design's first pair was drawn by hand.
constexpr int firstYesWidth = 375, firstNoWidth = 735;
constexpr int buttonWidth = 1215, buttonHeight = 255; // "Готов!" and "Отмена"
constexpr int pollInterval = 500;                     // ms, between pair checks
} // namespace

QuestionnaireWindow::QuestionnaireWindow(const QuestionnaireDefinition& definition)
    : DesignedWindow(definition.windowKey, definition.frame), m_definition(definition) {
    const QuestionnaireText text =
        QuestionnaireText::load(definition.windowKey, definition.questionLabels());

    auto* instruction =
        addLabel(this, u"Label2"_s, text.instruction, placeRect(definition.instruction));
    instruction->setFont(fontOf(definition.instructionFont));
    // A screen reader speaks a window's description with its caption when the window
    // opens, before the control with the focus: so the instruction comes first.
    setAccessibleDescription(instruction->text());

    const QString header = text.columns;
    auto* columns =
        addLabel(this, u"Label3"_s, header,
                 twipsRect(headerLeft, definition.headerTop, headerWidth, headerHeight));
    columns->setWordWrap(false);
    // Our Garamond italic runs a pixel wider than the box on both sides; a gap two pixels
    // narrower and a one-pixel indent keep every glyph inside the design box.
    QFont headerFont = designFont(u"Garamond"_s, 15.75, Italic);
    headerFont.setWordSpacing(-2);
    columns->setFont(headerFont);
    columns->setIndent(1);
    // The header is the only text naming the two columns; the boxes take their answers from it.
    const QStringList answers = header.split(u' ', Qt::SkipEmptyParts);
    const QString yes = answers.value(0), no = answers.value(1);

    for (int k = 1; k <= pairs(); ++k) {
        const QuestionRow& row = definition.rows[k - 1];
        const QString question = text.questions.value(k - 1);
        addLabel(this, QLatin1String(row.label), question,
                 twipsRect(questionLeft, row.labelTop, row.labelWidth, row.labelHeight));
        const bool first = k == 1;
        QList<QCheckBox*> pair;
        for (auto [prefix, left, width, answer] :
             {std::tuple{"yes", yesLeft, first ? firstYesWidth : boxWidth, yes},
              std::tuple{"no", noLeft, first ? firstNoWidth : boxWidth, no}}) {
            auto* box = new AnswerBox(this);
            box->setObjectName(u"%1%2"_s.arg(QLatin1String(prefix)).arg(k));
            box->setGeometry(twipsRect(left, row.boxTop, width, boxHeight));
            box->setAccessibleName(u"%1 — %2"_s.arg(answer, question));
            pair.append(box);
        }
        m_answerPairs.append(std::pair{pair[0], pair[1]});
    }

    m_scoreLabel = new QLabel(this);
    m_scoreLabel->setObjectName(u"lblr"_s);
    m_scoreLabel->setGeometry(placeRect(definition.scorePlace));
    m_scoreLabel->hide();

    auto* ok =
        addButton(this, u"OKButton"_s, text.ready,
                  twipsRect(definition.okLeft, definition.buttonsTop, buttonWidth, buttonHeight));
    auto* cancel = addButton(
        this, u"CancelButton"_s, text.cancel,
        twipsRect(definition.cancelLeft, definition.buttonsTop, buttonWidth, buttonHeight));
    connect(ok, &QPushButton::clicked, this, &QuestionnaireWindow::submit);
    connect(cancel, &QPushButton::clicked, this, &QuestionnaireWindow::cancel);
    if (definition.escPressesCancel)
        setCancelButton(cancel);

    QList<QWidget*> order;
    for (const QString& name : definition.focusOrder)
        if (auto* widget = findChild<QWidget*>(name))
            order.append(widget);
    setFocusOrder(order);

    // Runs from creation to destruction, hidden or not.
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(pollInterval);
    connect(m_timer, &QTimer::timeout, this, &QuestionnaireWindow::syncAnswerPairs);
    m_timer->start();
}

QCheckBox* QuestionnaireWindow::box(const QString& name) const {
    return findChild<QCheckBox*>(name, Qt::FindDirectChildrenOnly);
}

void QuestionnaireWindow::syncAnswerPairs() {
    // A tick on one box of a pair hides the other. While both are ticked both stay in
    // sight, so that either tick can still be taken back.
    // The pairs are kept from creation: the timer runs twice a second for as long as the
    // window exists, so it does not look its boxes up by name.
    for (const auto& [yes, no] : std::as_const(m_answerPairs)) {
        const bool both = yes->isChecked() && no->isChecked();
        no->setVisible(both || !yes->isChecked());
        yes->setVisible(both || !no->isChecked());
    }
}

int QuestionnaireWindow::score() const {
    QSet<QString> ticked;
    for (const auto& [yes, no] : m_answerPairs)
        for (const QCheckBox* box : {yes, no})
            if (box->isChecked())
                ticked.insert(box->objectName());
    return kavex::score(m_definition.answerKey, ticked);
}

void QuestionnaireWindow::submit() {
    // The hidden score label holds it too, where assistive technology sees it.
    const int points = score();
    m_scoreLabel->setText(QString::number(points));
    hide();
    emit submitted(points);
}

void QuestionnaireWindow::cancel() {
    hide();
}

} // namespace kavex
