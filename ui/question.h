#pragma once
// A question to the user with a few answers, asked through a replaceable function so
// that tests can answer it without a blocking box.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kolom {

struct Question {
    QString title;
    QString text;
    QStringList answers; // the first is the default
    int cancel = 0;      // the answer that closing the box without choosing gives
};

// The index of the chosen answer.
using QuestionHook = std::function<int(const Question&)>;

// Asks in a message box over `parent`.
int askInMessageBox(QWidget* parent, const Question& question);

} // namespace kolom
