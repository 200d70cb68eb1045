#pragma once
// The main window on a folder, with every message it would show collected
// instead and every question answered from a list, so that nothing blocks a test.

#include "ui/form1.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

namespace kolom::testing {

class MainWindowUnderTest {
public:
    explicit MainWindowUnderTest(const std::filesystem::path& folder,
                                 NumberStyle style = NumberStyle::reference())
        : w(std::make_unique<MainWindow>(style, folder)) {
        auto collect = [this](const QString& title, const QString& text) {
            messages.push_back(title + ": " + text);
        };
        w->setMessageHook(collect);
        w->form()->setMessageHook(collect);
        w->setQuestionHook([this](const Question& q) {
            asked.push_back(q);
            if (answers.empty())
                return q.cancel;
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void startUp() {
        w->startUp();
        w->show();
        QApplication::processEvents();
    }
    Form1* form() const { return w->form(); }
    // A click on the calculate button.
    void press() {
        QTest::mouseClick(form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> w;
    std::vector<QString> messages;
    std::vector<Question> asked;
    // The answers to the next questions, by index; with none left a question is cancelled.
    std::deque<int> answers;
};

} // namespace kolom::testing
