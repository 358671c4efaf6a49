// System message boxes on Qt: Windows-style flags in (buttons in the low four
// bits, icon in bits 4-7), Windows-style answers out (IDOK 1 ... IDCONTINUE
// 11, base/system/MessageBox.h), so that callers written for that convention
// work unchanged. The base library reaches them through the plain export
// MessageBox_QT_W when this module is loaded in the process.
//
// Any thread may ask for a box. The GUI thread shows it at once; another
// thread's box is handed to the GUI thread (CExe's hand-off, action
// kACTION_MESSAGEBOX_QT) and the caller waits for the answer. When the GUI
// thread is itself waiting for the calling thread (a wait recorded with
// CAttenteMainThread, AppelMainThread_QT.h), the box could never be shown:
// the call answers -1 at once, with error 10112 as the calling thread's last
// error of the module, instead of blocking both threads for ever.
#pragma once
#include <cstdint>

class CXError;
class QString;
class QWidget;

extern "C" {
// The owner is ignored; null texts are shown as empty. The button chosen,
// or -1 (no graphical application, or refused: see above).
__attribute__((visibility("default"))) int MessageBox_QT_W(void* hOwner, const wchar_t* pszTexte,
                                                           const wchar_t* pszTitre, unsigned int nFlags);
// The same with Windows-1252 texts.
__attribute__((visibility("default"))) int MessageBox_QT_A(void* hOwner, const char* pszTexte, const char* pszTitre,
                                                           unsigned int nFlags);
}

// The parent is ignored: the box has none.
int OBJ_MessageBoxSysteme_W(QWidget* pParent, const wchar_t* pszTexte, const wchar_t* pszTitre, unsigned nFlags);
int OBJ_MessageBoxSysteme_A(QWidget* pParent, const char* pszTexte, const char* pszTitre, unsigned nFlags);
// The box itself, from any thread (see above).
int __MessageBox_QT(const QString& sTexte, const QString& sTitre, unsigned nFlags);

// The hand-off's action number of a box asked from another thread, and the
// GUI thread's side of it (CExe::ReceiveActionGeneriqueVMMainThread): shows
// the box of request nDemande unless its caller gave up meanwhile.
constexpr int32_t kACTION_MESSAGEBOX_QT = 0x7FFF4D42;
void OBJ_ExecuteMessageBoxMainThread(int64_t nDemande);

// The calling thread's last error of the module's boxes (null when none):
// set by a refused box, cleared by a box shown.
const CXError* OBJ_pclGetDerniereErreurMessageBox();
