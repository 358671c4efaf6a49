// The GUI tests' watchdog (host/testsupport/ChienDeGardeQt.h) ends a modal
// loop nobody answers, and stays quiet when the loop is answered in time.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include "host/testsupport/ChienDeGardeQt.h"

namespace {

QApplication& ApplicationChien() {
    static int nArgc = 1;
    static char szNom[] = "kvhost_qt_tests";
    static char* argv[] = {szNom, nullptr};
    static QApplication app(nArgc, argv);
    return app;
}

TEST(ChienDeGardeQt, EndsAModalLoopNobodyAnswersAndReportsIt) {
    ApplicationChien();
    std::vector<std::string> echecs;
    kvtest::CChienDeGardeQt chien(200, "modal box", [&](const std::string& s) { echecs.push_back(s); });
    QDialog d;
    // The modal dialog opens a second one: two nested loops, both ended.
    int nInterne = -1;
    QTimer::singleShot(0, &d, [&nInterne] {
        QDialog d2;
        nInterne = d2.exec();
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(nInterne, QDialog::Rejected);
    EXPECT_TRUE(chien.bExpire());
    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0], "watchdog: modal box did not end within 200 ms");
    chien.Desarme();
}

TEST(ChienDeGardeQt, StaysQuietWhenTheLoopIsAnsweredInTime) {
    ApplicationChien();
    std::vector<std::string> echecs;
    kvtest::CChienDeGardeQt chien(2000, "answered box", [&](const std::string& s) { echecs.push_back(s); });
    QDialog d;
    QTimer::singleShot(10, &d, [&d] { d.done(7); });
    EXPECT_EQ(d.exec(), 7);
    EXPECT_FALSE(chien.bExpire());
    EXPECT_TRUE(echecs.empty());
}

}  // namespace
