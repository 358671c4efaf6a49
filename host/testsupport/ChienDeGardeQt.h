// A watchdog for GUI tests that run Qt loops (a modal window's loop, nested
// loops, answers given by QTimer::singleShot set before the loop starts):
// armed when made, it fails the test after a few seconds instead of letting
// a loop that nobody ends hang CI, and is disarmed when destroyed.
//
// When the time runs out it reports the failure (by default a GoogleTest
// failure naming the watchdog), then ends the loops: every modal widget is
// rejected or closed (innermost first) and every top-level widget closed.
// When a loop still runs one second later, the process stops (qFatal): a hung test must never outlive its watchdog. Made and
// destroyed on the GUI thread, after the QApplication.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace kvtest {

class CChienDeGardeQt {
public:
    using PFNEchec = std::function<void(const std::string& sMessage)>;

    explicit CChienDeGardeQt(int nMillisecondes = 5000, std::string sNom = "GUI test", PFNEchec pfnEchec = {})
        : m_sNom(std::move(sNom)), m_pfnEchec(std::move(pfnEchec)) {
        if (!m_pfnEchec) m_pfnEchec = [](const std::string& s) { ADD_FAILURE() << s; };
        m_minuterie.setSingleShot(true);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this, nMillisecondes] { _Expire(nMillisecondes); });
        m_minuterie.start(nMillisecondes);
        m_arret.setSingleShot(true);
        QObject::connect(&m_arret, &QTimer::timeout, [this] {
            qFatal("watchdog: %s still runs a loop one second after its time ran out", m_sNom.c_str());
        });
    }
    ~CChienDeGardeQt() {
        m_minuterie.stop();
        m_arret.stop();
    }
    CChienDeGardeQt(const CChienDeGardeQt&) = delete;
    CChienDeGardeQt& operator=(const CChienDeGardeQt&) = delete;

    // Whether the time ran out.
    bool bExpire() const { return m_bExpire; }
    // Disarms the watchdog (it does nothing more).
    void Desarme() {
        m_minuterie.stop();
        m_arret.stop();
    }

private:
    void _Expire(int nMillisecondes) {
        m_bExpire = true;
        m_pfnEchec("watchdog: " + m_sNom + " did not end within " + std::to_string(nMillisecondes) + " ms");
        // Innermost modal widget first: each rejected dialog ends its loop.
        for (int n = 0; n < 64; ++n) {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) break;
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            w->close();
            w->hide();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        // QCoreApplication::exit would leave every later loop of the test
        // program returning at once: a loop that no widget ends is left to
        // the hard stop.
        m_arret.start(1000);
    }

    std::string m_sNom;
    PFNEchec m_pfnEchec;
    QTimer m_minuterie;
    QTimer m_arret;
    bool m_bExpire = false;
};

}  // namespace kvtest
