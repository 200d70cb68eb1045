// A long biaxial list is checked on worker threads: the window answers meanwhile, shows the
// progress and can cancel; the verdicts are those of the check on the surface itself.

#include "engine/biaxial.h"
#include "main_window_under_test.h"
#include "temp_folder.h"
#include "ui/beban_model.h"
#include "ui/form1.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";
constexpr int LOADS = 100;
static_assert(LOADS > static_cast<int>(BebanModel::PERIKSA_LANGSUNG));

// Loads all round the surface, some of them outside it.
std::string biaxialList() {
    std::string text = "nama,Pu,Mux,Muy\r\n";
    for (int i = 0; i < LOADS; ++i)
        text += "B" + std::to_string(i + 1) + "," + std::to_string(500 + 60 * i) + "," +
                std::to_string(30 * (i % 23)) + "," + std::to_string(15 * (i % 17) + 5) + "\r\n";
    return text;
}

// Holds the workers, never the window's own thread, until it is opened.
struct Gate {
    std::atomic<bool> open{false};
    PemeriksaDaftar checker() {
        return [this, window = std::this_thread::get_id()](const Pemeriksa& p, const Load& b) {
            while (std::this_thread::get_id() != window && !open.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return periksaDaftar(p, b);
        };
    }
};

class Window : public testing::MainWindowUnderTest {
public:
    Window(const TempFolder& dir, Gate& gate) : MainWindowUnderTest(dir.path()), gate_(gate) {
        dir.write("default.txt", workedInputs);
        dir.write("beban.csv", biaxialList());
        w->loadList()->setPemeriksa(gate.checker());
        form()->setPrintDialogHook([this](QPrinter&) {
            ++printDialogs;
            return false;
        });
        startUp();
    }
    // The model waits for its workers; a failed test must not leave them held.
    ~Window() { gate_.open = true; }
    BebanModel& list() const { return *w->loadList(); }
    bool waitForChecks() const {
        for (int i = 0; i < 20000 && list().sedangMemeriksa(); ++i)
            QTest::qWait(5);
        QApplication::processEvents();
        return !list().sedangMemeriksa();
    }
    void print() {
        w->findChild<QAction*>("actionCetak")->trigger();
        QApplication::processEvents();
    }
    QString status() const { return w->statusPart(MainWindow::StatusPart::Daftar); }
    QString verdict(int row) const {
        return list().index(row, BebanModel::ColStatus).data().toString();
    }
    int printDialogs = 0;

private:
    Gate& gate_;
};

// Every row's verdict against a surface of the window's result, checked here on its own.
void expectEveryVerdictOfTheSurface(const Window& win) {
    const PermukaanRencana surface(*win.form()->lastResult());
    const BebanModel& m = win.list();
    ASSERT_EQ(m.rowCount(), LOADS);
    int unsafe = 0;
    for (int i = 0; i < LOADS; ++i) {
        SCOPED_TRACE(i);
        const auto moments = m.momen(i);
        ASSERT_TRUE(moments);
        ASSERT_TRUE(m.check(i));
        const CekBeban want =
            ringkasan(surface.cek(m.check(i)->Pu, moments->first, moments->second));
        EXPECT_EQ(m.check(i)->aman, want.aman);
        EXPECT_EQ(m.check(i)->dcRadial, want.dcRadial);
        unsafe += want.aman ? 0 : 1;
    }
    EXPECT_GT(unsafe, 0);
    EXPECT_LT(unsafe, LOADS);
}

TEST(LoadCheckWorkers, TheWindowAnswersWhileALongBiaxialListIsCheckedAndThenShowsItsVerdicts) {
    TempFolder dir;
    Gate gate;
    Window win(dir, gate);
    // The start-up has returned with every check still held.
    ASSERT_TRUE(win.list().sedangMemeriksa());
    EXPECT_EQ(win.list().belumDiperiksa(), LOADS);
    EXPECT_TRUE(win.w->checkProgress()->isVisible());
    EXPECT_TRUE(win.w->checkCancel()->isVisible());
    EXPECT_EQ(win.w->checkProgress()->maximum(), LOADS);
    EXPECT_TRUE(win.status().contains(QString::fromUtf8("memeriksa 100 beban biaksial…")))
        << win.status().toStdString();
    EXPECT_EQ(win.verdict(0), QString::fromUtf8("memeriksa…"));
    // The form takes typing meanwhile.
    QLineEdit* mu = win.form()->textField(Field::Mu);
    mu->selectAll();
    QTest::keyClicks(mu, "310");
    EXPECT_EQ(win.form()->record().Mu, 310);
    // A report now would leave the loads out: it waits for them.
    win.print();
    EXPECT_EQ(win.printDialogs, 0);
    ASSERT_FALSE(win.messages.empty());
    EXPECT_TRUE(win.messages.back().contains("masih diperiksa"))
        << win.messages.back().toStdString();

    gate.open = true;
    ASSERT_TRUE(win.waitForChecks());
    EXPECT_EQ(win.list().belumDiperiksa(), 0);
    expectEveryVerdictOfTheSurface(win);
    EXPECT_FALSE(win.w->checkProgress()->isVisible());
    EXPECT_FALSE(win.w->checkCancel()->isVisible());
    EXPECT_TRUE(win.status().startsWith("Terburuk")) << win.status().toStdString();
    EXPECT_FALSE(win.status().contains("memeriksa"));
    win.print();
    EXPECT_EQ(win.printDialogs, 1);
}

TEST(LoadCheckWorkers, ACancelledCheckNamesTheLoadsLeftAndTheNextRecalculationChecksThem) {
    TempFolder dir;
    Gate gate;
    Window win(dir, gate);
    ASSERT_TRUE(win.list().sedangMemeriksa());
    QTest::mouseClick(win.w->checkCancel(), Qt::LeftButton);
    gate.open = true;
    ASSERT_TRUE(win.waitForChecks());
    // The loads the workers were on when cancelled are done; the others wait.
    const int left = win.list().belumDiperiksa();
    EXPECT_GT(left, 0);
    EXPECT_TRUE(win.status().contains(QStringLiteral("%1 belum diperiksa (dibatalkan)").arg(left)))
        << win.status().toStdString();
    EXPECT_EQ(win.verdict(LOADS - 1), "belum diperiksa");
    win.print();
    EXPECT_EQ(win.printDialogs, 0);
    EXPECT_TRUE(win.messages.back().contains("dibatalkan")) << win.messages.back().toStdString();

    win.press();
    ASSERT_TRUE(win.waitForChecks());
    EXPECT_EQ(win.list().belumDiperiksa(), 0);
    expectEveryVerdictOfTheSurface(win);
}

TEST(LoadCheckWorkers, ALoadEditedDuringTheCheckKeepsTheVerdictOfItsNewValue) {
    TempFolder dir;
    Gate gate;
    Window win(dir, gate);
    ASSERT_TRUE(win.list().sedangMemeriksa());
    BebanModel& m = win.list();
    // One cell typed anew is checked at once, on the window's thread.
    ASSERT_TRUE(m.setData(m.index(5, BebanModel::ColPu), "100"));
    ASSERT_TRUE(m.check(5));
    EXPECT_EQ(m.check(5)->Pu, 100);
    // And a row taken out is no trouble to the workers.
    m.removeRowsAt({7});
    m.undoStack()->undo();
    gate.open = true;
    ASSERT_TRUE(win.waitForChecks());
    ASSERT_TRUE(m.check(5));
    EXPECT_EQ(m.check(5)->Pu, 100);
    EXPECT_EQ(m.belumDiperiksa(), 0);
    expectEveryVerdictOfTheSurface(win);
}

} // namespace
} // namespace kolom
