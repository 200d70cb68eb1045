/*
 * Shows a question in a modal message box with a button per answer and turns the clicked button
 * back into the answer's index.
 */
#include "ui/question.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace kolom {

int askInMessageBox(QWidget* parent, const Question& q) {
    QMessageBox box(QMessageBox::Question, q.title, q.text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i < q.answers.size(); ++i) {
        const auto role = i == q.cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.push_back(box.addButton(q.answers[i], role));
    }
    if (!buttons.empty())
        box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    // A cancel index outside the answers, such as -1, sets no escape button.
    if (q.cancel >= 0 && q.cancel < static_cast<int>(buttons.size()))
        box.setEscapeButton(buttons[static_cast<std::size_t>(q.cancel)]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    // Reached when none of the answers' buttons was clicked, as with an empty list.
    return q.cancel;
}

} // namespace kolom
