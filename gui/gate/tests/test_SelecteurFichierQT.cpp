// The Qt file selector: its slots, the filters and suffix taken from the
// settings, the dialog it builds (answered from a timer, offscreen), the
// joined answer and the clipboard; the gate hands it out.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <functional>
#include <string>

#include "base/abi/tests/AppelSlot.h"
#include "gui/gate/ObjGate.h"
#include "gui/gate/SelecteurFichierQT.h"

namespace test_selecteur_fichier {

using kvabitest::AppelSlot;

// Runs the selector's dialog and hands it, once shown, to the answer.
std::wstring sOuvre(ISelecteurFichier* pi, const std::function<void(QFileDialog&)>& fnReponse) {
    // Set once the dialog has been seen. It keeps the answer from running twice and lets the end
    // of the function report a dialog that never appeared.
    bool bVu = false;
    QTimer clTimer;
    clTimer.setInterval(10);
    // vpszOuvre blocks until the dialog closes, so the answer has to come from inside the dialog's
    // own event loop. The timer ticks there every 10 ms until the modal window exists.
    QObject::connect(&clTimer, &QTimer::timeout, [&] {
        auto* p = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!p || bVu) return;
        // Set before the answer runs, because an answer that processes events could let the timer
        // fire again.
        bVu = true;
        fnReponse(*p);
        // An answer that only looks at the dialog leaves it open, and it is cancelled here.
        // Otherwise vpszOuvre would never return.
        if (p->isVisible()) p->reject();
    });
    clTimer.start();
    // Copied at once, so the text no longer depends on the selector, which the caller may open
    // again or release.
    const std::wstring s = pi->vpszOuvre();
    EXPECT_TRUE(bVu);
    return s;
}

// A selector with one reference, through the gate.
ISelecteurFichier* piNouveau() {
    // The gate is needed just to create the selector, which lives on after the gate is released.
    // The caller must end with vRelease.
    IObjGate* piGate = OBJ_piCreeObjGate();
    auto* pi = static_cast<ISelecteurFichier*>(piGate->vpiSelecteurFichier());
    piGate->Release();
    return pi;
}

TEST(SelecteurFichierQT, Filtres) {
    // Entries are separated by a CR LF pair, with the label before the first tab and the patterns
    // after it, separated by semicolons. Without a tab the text serves as both. Spaces and lone
    // line ends around a pattern are dropped, a second tab stays in the pattern, and an empty
    // entry in the middle gives " ()" while one at the end gives nothing.
    struct {
        const wchar_t* pszTypes;
        QStringList sl;
    } const tab[] = {
        {L"Text\t*.txt;*.log\r\nAll\t*.*\r\n", {"Text (*.txt *.log)", "All (*.*)"}},
        {L"*.csv", {"*.csv (*.csv)"}},
        {L"", {}},
        {nullptr, {}},
        {L"\r\n", {}},
        {L"Images\t *.png ;\n*.jpg\r", {"Images (*.png *.jpg)"}},
        {L"A\tb\tc\r\n\r\nB", {"A (b\tc)", " ()", "B (B)"}},
    };
    for (const auto& c : tab) EXPECT_EQ(CSelecteurFichierQT::slFiltresDepuisTypes(c.pszTypes), c.sl) << c.sl.join("|").toStdString();
    struct {
        const wchar_t* psz;
        // A leading "*." is removed and the rest is kept, so "*." becomes empty while a lone "*"
        // stays.
        const char* pszSuffixe;
    } const suffixes[] = {{L"*.txt", "txt"}, {L"txt", "txt"}, {L"*.", ""}, {L"*", "*"}};
    for (const auto& c : suffixes) EXPECT_EQ(CSelecteurFichierQT::sSuffixeDepuisExtension(c.psz), QString(c.pszSuffixe));
}

// Every operation at its slot, each called through its exact type.
TEST(SelecteurFichierQT, Slots) {
    ISelecteurFichier* pi = piNouveau();
    // The concrete class gives access to the getters, which the settings made through the slots
    // are read back with.
    auto* pcl = static_cast<CSelecteurFichierQT*>(pi);
    void* pv = pi;
    // The count goes to 2 and back to 1, which leaves the one reference for the vRelease at the
    // end.
    EXPECT_EQ(AppelSlot<int>(pv, 0), 2);
    EXPECT_EQ(AppelSlot<int>(pv, 1), 1);
    AppelSlot<void, const wchar_t*>(pv, 2, L"/tmp");
    AppelSlot<void, const wchar_t*>(pv, 3, L"a.txt");
    AppelSlot<void, const wchar_t*>(pv, 4, L"Title");
    AppelSlot<void, const wchar_t*>(pv, 5, L"*.csv");
    AppelSlot<void, const wchar_t*>(pv, 6, L"txt");
    AppelSlot<void, int>(pv, 7, 0x06);
    AppelSlot<void, int>(pv, 8, 0);
    AppelSlot<void, const wchar_t*>(pv, 9, L"comments");
    AppelSlot<void, const wchar_t*>(pv, 10, L"/root");
    EXPECT_EQ(pcl->nGetModeSelection(), 0x06);
    EXPECT_EQ(std::wstring(pcl->sGetCommentaires().pszGet()), L"comments");
    EXPECT_EQ(std::wstring(pcl->sGetRepertoireRacine().pszGet()), L"/root");
    QFileDialog d;
    // Applied to a dialog that is never shown, so the settings can be read without an event loop.
    pcl->ConfigureDialogue(d);
    EXPECT_EQ(d.windowTitle(), QString("Title"));
    EXPECT_EQ(d.nameFilters(), QStringList{"*.csv (*.csv)"});
    EXPECT_EQ(d.defaultSuffix(), QString("txt"));
    EXPECT_EQ(d.directory().absolutePath(), QString("/tmp"));
    // The initial directory and the file name are set separately and must come out joined.
    EXPECT_EQ(d.selectedFiles(), QStringList{"/tmp/a.txt"});
    bool bVu = false;
    // Queued now and run once the dialog's loop starts. Without the rejection the call of slot 11
    // would wait for a user.
    QTimer::singleShot(0, [&] {
        if (auto* p = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            bVu = true;
            p->reject();
        }
    });
    const auto* psz = AppelSlot<const wchar_t*>(pv, 11);
    EXPECT_TRUE(bVu);
    // A cancelled dialog gives an empty text, not null: building the string from null would be
    // invalid.
    EXPECT_EQ(std::wstring(psz), L"");
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(pv, 12, L"clip")), 1);
    (void)AppelSlot<const wchar_t*>(pv, 13);
    pi->vRelease();
}

TEST(SelecteurFichierQT, ModesDuDialogue) {
    // What the rows show of the mode bits: 0x01 saves, and adding 0x04 makes the dialog confirm an
    // overwrite; 0x02 opens one existing file, and adding 0x10 allows several. The directory
    // setting is separate and decides over the bits.
    struct {
        int nMode;
        int bRepertoire;
        QFileDialog::FileMode eFichier;
        QFileDialog::AcceptMode eAccepte;
        bool bSansConfirmation;
        bool bRepertoiresSeuls;
    } const tab[] = {
        {0x01, 0, QFileDialog::AnyFile, QFileDialog::AcceptSave, true, false},
        {0x05, 0, QFileDialog::AnyFile, QFileDialog::AcceptSave, false, false},
        {0x06, 0, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, false, false},
        {0x12, 0, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen, false, false},
        {0x03, 0, QFileDialog::AnyFile, QFileDialog::AcceptSave, true, false},  // save wins
        {0x10, 1, QFileDialog::Directory, QFileDialog::AcceptOpen, false, true},
    };
    for (const auto& c : tab) {
        // A new selector for each row, so no setting carries over from the one before.
        ISelecteurFichier* pi = piNouveau();
        pi->vSetModeSelection(c.nMode);
        pi->vSetModeRepertoire(c.bRepertoire);
        pi->vSetTypesFichiers(L"*.csv");
        sOuvre(pi, [&](QFileDialog& d) {
            EXPECT_EQ(d.fileMode(), c.eFichier) << c.nMode;
            EXPECT_EQ(d.acceptMode(), c.eAccepte) << c.nMode;
            EXPECT_EQ(d.testOption(QFileDialog::DontConfirmOverwrite), c.bSansConfirmation) << c.nMode;
            EXPECT_EQ(d.testOption(QFileDialog::ShowDirsOnly), c.bRepertoiresSeuls) << c.nMode;
            // In directory mode the types give no filter.
            EXPECT_EQ(d.nameFilters().contains("*.csv (*.csv)"), !c.bRepertoire) << c.nMode;
        });
        pi->vRelease();
    }
}

TEST(SelecteurFichierQT, ReponsesJointes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* psz : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(dir.filePath(psz));
        // The files must really exist, because a dialog for existing files does not accept other
        // names.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ISelecteurFichier* pi = piNouveau();
    pi->vSetModeSelection(0x12);
    pi->vSetRepInitial(dir.path().toStdWString().c_str());
    const std::wstring s = sOuvre(pi, [](QFileDialog& d) {
        // The name Qt gives the input field in its own dialog. A native dialog would not have this
        // child. If it is missing, the assertion leaves only this lambda, and sOuvre then cancels
        // the dialog.
        auto* pEdit = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(pEdit, nullptr);
        // Qt reads several names from the field when each is in quotes.
        pEdit->setText("\"a.txt\" \"b.txt\" \"c.txt\"");
        // accept is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog&>(d).accept();
    });
    const std::wstring sRep = QDir(dir.path()).absolutePath().toStdWString();
    std::wstring sAttendu;
    for (const wchar_t* psz : {L"a.txt", L"b.txt", L"c.txt"}) {
        // The separator goes between paths only, so the text has no line end after the last one.
        if (!sAttendu.empty()) sAttendu += L"\r\n";
        sAttendu += sRep + L"/" + psz;
    }
    EXPECT_EQ(s, sAttendu);
    // A directory, even with the multiple-file bit.
    pi->vSetModeRepertoire(1);
    // Opened in the directory itself: selecting its entry from the parent
    // waits on the dialog's file list, which fills in the background.
    const std::wstring sDir = sOuvre(pi, [&](QFileDialog& d) {
        d.setDirectory(dir.path());
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(sDir, sRep);
    // Cancelled: empty, even after an answer.
    EXPECT_EQ(sOuvre(pi, [](QFileDialog&) {}), L"");
    pi->vRelease();
}

TEST(SelecteurFichierQT, PressePapier) {
    QClipboard* p = QGuiApplication::clipboard();
    if (!p) GTEST_SKIP() << "no clipboard on this platform";
    // The clipboard may be shared with the rest of the session, so its text is kept and put back
    // at the end.
    const QString sAvant = p->text();
    ISelecteurFichier* pi = piNouveau();
    EXPECT_EQ(pi->VersPressePapier(L"texte \u00e9t\u00e9"), 1);
    // Read through Qt directly, to tell a platform that stores no text from a selector that reads
    // it back wrongly.
    if (p->text() != QString::fromWCharArray(L"texte \u00e9t\u00e9")) {
        // GTEST_SKIP returns from the test, so the reference has to be given up before it.
        pi->vRelease();
        GTEST_SKIP() << "the offscreen platform keeps no clipboard text";
    }
    EXPECT_EQ(std::wstring(pi->pszDepuisPressePapier()), L"texte \u00e9t\u00e9");
    p->setText(sAvant);
    pi->vRelease();
}

}  // namespace test_selecteur_fichier
