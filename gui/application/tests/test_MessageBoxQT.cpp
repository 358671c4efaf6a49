// System message boxes: each box is answered by a timer that finds it on
// screen, reads its icon, buttons and text, and clicks one of its buttons.
// From another thread the box shows on the GUI thread; a GUI thread that
// waits for the asking thread gets it refused (-1, error 10112), before or
// after the box is on screen, and neither thread blocks.
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <thread>

#include "base/errors/XError.h"
#include "base/system/MessageBox.h"
#include "gui/application/AppelMainThread_QT.h"
#include "gui/application/MessageBoxQT.h"
#include "gui/application/tests/ExeEssai.h"

namespace {

using kvessai::CExeEssai;

// What the answering timer saw of the box.
struct STVu {
    QMessageBox::Icon eIcone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons eBoutons;
    QString sTexte;
    QString sTitre;
    QThread* pThread = nullptr;
    int nBoites = 0;
};

class MessageBoxQT : public CExeEssai {
protected:
    // From now on, every box that appears is read, then answered with eBouton
    // (NoButton: left on screen, kept in m_pBoite).
    void Repond(QMessageBox::StandardButton eBouton) {
        m_pTimer = new QTimer;
        QObject::connect(m_pTimer, &QTimer::timeout, [this, eBouton] {
            auto* pBoite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBoite || pBoite == m_pBoite) return;
            m_pBoite = pBoite;
            m_vu.eIcone = pBoite->icon();
            m_vu.eBoutons = pBoite->standardButtons();
            m_vu.sTexte = pBoite->text();
            m_vu.sTitre = pBoite->windowTitle();
            m_vu.pThread = QThread::currentThread();
            m_vu.nBoites++;
            if (m_fSurBoite) {
                auto f = std::move(m_fSurBoite);
                f(pBoite);
            } else if (eBouton != QMessageBox::NoButton) {
                pBoite->button(eBouton)->click();
                m_pBoite = nullptr;
            }
        });
        m_pTimer->start(5);
    }
    void TearDown() override {
        delete m_pTimer;
        CExeEssai::TearDown();
    }

    // Run instead of answering, from inside the box's own loop.
    std::function<void(QMessageBox*)> m_fSurBoite;
    QTimer* m_pTimer = nullptr;
    QMessageBox* m_pBoite = nullptr;
    STVu m_vu;
};

using B = QMessageBox;

TEST_F(MessageBoxQT, FlagsGiveTheIconAndButtonsAndTheButtonPressedGivesTheWindowsCode) {
    struct {
        unsigned nFlags;
        B::StandardButton ePresse;
        int nAttendu;
        B::Icon eIcone;
        B::StandardButtons eBoutons;
    } const aCas[] = {
        {0x24, B::No, 7, B::Question, B::Yes | B::No},
        {0x06, B::Retry, 10, B::Information, B::Cancel | B::Retry | B::Ignore},
        {0x06, B::Ignore, 11, B::Information, B::Cancel | B::Retry | B::Ignore},
        {0x02, B::Retry, 4, B::Information, B::Abort | B::Retry | B::Ignore},
        {0x02, B::Ignore, 5, B::Information, B::Abort | B::Retry | B::Ignore},
        {0x12, B::Abort, 3, B::Critical, B::Abort | B::Retry | B::Ignore},
        {0x33, B::Cancel, 2, B::Warning, B::Yes | B::No | B::Cancel},
        {0x23, B::Yes, 6, B::Question, B::Yes | B::No | B::Cancel},
        {0x01, B::Ok, 1, B::Information, B::Ok | B::Cancel},
        {0x05, B::Retry, 4, B::Information, B::Retry | B::Cancel},
        {0x40, B::Ok, 1, B::Information, B::Ok},
        {0x00, B::Ok, 1, B::Information, B::Ok},
        {0x08, B::Ok, 1, B::Information, B::Ok},
        {0x34F, B::Ok, 1, B::Information, B::Ok},  // default-button and higher bits unused
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.nFlags);
        delete m_pTimer;
        m_vu = {};
        Repond(c.ePresse);
        EXPECT_EQ(MessageBox_QT_W(nullptr, L"Texte", L"Titre", c.nFlags), c.nAttendu);
        EXPECT_EQ(m_vu.eIcone, c.eIcone);
        EXPECT_EQ(m_vu.eBoutons, c.eBoutons);
        EXPECT_EQ(m_vu.sTexte, "Texte");
        EXPECT_EQ(m_vu.sTitre, "Titre");
    }
}

TEST_F(MessageBoxQT, TextsAreWindows1252InThe8BitFormAndNullTextsShowEmpty) {
    Repond(B::Ok);
    EXPECT_EQ(MessageBox_QT_A(nullptr, "caf\xE9 \x80", "\xC9t\xE9", 0x30), 1);
    EXPECT_EQ(m_vu.sTexte, QString::fromUtf8("café €"));
    EXPECT_EQ(m_vu.sTitre, QString::fromUtf8("Été"));
    EXPECT_EQ(m_vu.eIcone, B::Warning);
    EXPECT_EQ(MessageBox_QT_W(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(m_vu.sTexte, "");
    EXPECT_EQ(MessageBox_QT_A(nullptr, nullptr, "", 0), 1);
    EXPECT_EQ(m_vu.sTexte, "");
    EXPECT_EQ(m_vu.nBoites, 3);
}

TEST_F(MessageBoxQT, FromAnotherThreadTheBoxShowsOnTheGUIThreadAndTheCallerGetsTheAnswer) {
    Repond(B::No);
    std::atomic<int> nReponse{0};
    std::thread clFil([&] { nReponse = MessageBox_QT_W(nullptr, L"Fil", L"", 0x24); });
    ASSERT_TRUE(bAttend([&] { return nReponse != 0; }));
    clFil.join();
    EXPECT_EQ(nReponse, 7);
    EXPECT_EQ(m_vu.pThread, QApplication::instance()->thread());
    EXPECT_EQ(m_vu.sTexte, "Fil");
    EXPECT_EQ(OBJ_pclGetDerniereErreurMessageBox(), nullptr);
}

TEST_F(MessageBoxQT, AGUIThreadWaitingForTheCallerGetsTheBoxRefusedInsteadOfADeadlock) {
    // The wait recorded before the box is asked, and while the box is
    // already on screen (the GUI thread waits from inside
    // the box's own loop): each time the caller gets -1 and the join ends.
    for (int nCas = 0; nCas < 2; ++nCas) {
        SCOPED_TRACE(nCas);
        std::atomic<int> nReponse{0};
        std::atomic<unsigned> nErreur{0};
        std::atomic<bool> bPret{false};
        auto fFil = [&] {
            while (!bPret) std::this_thread::yield();
            nReponse = MessageBox_QT_W(nullptr, L"Bloque", L"", 0x01);
            const CXError* pcl = OBJ_pclGetDerniereErreurMessageBox();
            nErreur = pcl ? pcl->nGetUserErrorCode() : 0;
        };
        if (nCas == 0) {
            std::thread clFil(fFil);
            {
                CAttenteMainThread clAttente(static_cast<uint64_t>(clFil.native_handle()));
                bPret = true;
                clFil.join();
            }
            QCoreApplication::processEvents();  // refused before anything was handed over
            EXPECT_EQ(m_vu.nBoites, 0);
        } else {
            std::thread clFil;
            m_fSurBoite = [&](QMessageBox* pBoite) {
                {
                    CAttenteMainThread clAttente(static_cast<uint64_t>(clFil.native_handle()));
                    clFil.join();
                }
                pBoite->button(B::Ok)->click();  // the late answer is dropped
            };
            Repond(B::NoButton);
            clFil = std::thread(fFil);
            bPret = true;
            ASSERT_TRUE(bAttend([&] { return !clFil.joinable(); }));
            EXPECT_EQ(m_vu.nBoites, 1);
        }
        EXPECT_EQ(nReponse, -1);
        EXPECT_EQ(nErreur, 10112u);
    }
}

TEST_F(MessageBoxQT, TheBaseLibrarysBoxGoesThroughTheLoadedModulesExport) {
#ifndef KV_OBJ_PATH
    GTEST_SKIP() << "built without the module";
#else
    // Loaded beside this program, as a host loads it; the base library finds
    // it there and calls its export by name.
    void* hModule = dlopen(KV_OBJ_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(hModule, nullptr) << dlerror();
    EXPECT_NE(dlsym(hModule, "MessageBox_QT_A"), nullptr);
    Repond(B::No);
    EXPECT_EQ(MessageBox(nullptr, L"Module", L"Base", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(m_vu.nBoites, 1);
    EXPECT_EQ(m_vu.sTexte, "Module");
    EXPECT_EQ(m_vu.eIcone, B::Question);
    dlclose(hModule);
#endif
}

}  // namespace
