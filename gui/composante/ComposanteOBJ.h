// The GUI module's object (proxy 60): the object on which every language
// stub of the module calls a method. It holds the module's 28 language
// variables (the virtual machine reads and writes them through their
// addresses, so the members behind them stay put for the object's life),
// answers the module's versions, and owns the process's single
// QApplication, made on first need.
#pragma once
#include <cstdint>

#include "base/component/KLL.h"
#include "base/strings/Tstring.h"
// The declarations of the language methods the stubs call, generated from
// the language tables (gui/lang/), when the build has them.
#ifdef KVGUI_METHODES_INC
#include KVGUI_METHODES_INC
#endif

class CFenCommun;
class CInfoEveClavier;
class IKLLibrary;
class QApplication;
class QWidget;

// The drag-and-drop in progress, as the application reads it through
// variables 7 to 13.
struct STParamDnd {
    uint32_t nPid;                 // process that filled the record
    uint64_t nSource;
    uint64_t nCible;
    int32_t nAction;               // variable 7
    const wchar_t* pszTexte1;      // variable 8
    const wchar_t* pszTexte2;      // variable 9
    int32_t nValeur;               // variable 10
    const wchar_t* pszTexte3;      // variable 11
    int32_t nXAPI, nYAPI;          // screen (API) units
    int32_t nXKL, nYKL;            // language units: variables 12 and 13
};

// Fills the record with this process's id and the values of no drag-and-drop.
void _InitParamDnd(STParamDnd* pst);

class CComposanteOBJ final : public CKLLibrary {
public:
    CComposanteOBJ();
    ~CComposanteOBJ() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 1; }

    void TermCompo() override {}
    // The address of language variable n (0 to 27), null for 14, 15 and any
    // index outside the table.
    void* pGetVariableAdresse(int n) override;

    // Set by the application object before an automated test.
    void ResetGlobaleAvantTest() { m_nResetTest = 0; }

    // The process's QApplication, made on the first call (see the .cpp);
    // null with nothing made when Qt already runs a QGuiApplication, which
    // cannot host widgets.
    static QApplication* s_pclGetApplicationQT();
    // Destroys the application made by s_pclGetApplicationQT, with the
    // argument vector handed to it; nothing when there is none.
    static void DetruitApplicationQT();
    // The application for a language call: s_pclGetApplicationQT, and error
    // 10998 raised on the module object when Qt runs an application that
    // cannot host widgets.
    QApplication* pclApplicationQT();

    static int m_gnValiDonneIdentifiant;

    // ---- Message boxes ----
    // Shows a message box (buttons and icon from the Windows flags) or a
    // question over the widget and answers the button chosen (IDOK ...).
    // The box itself goes through the replaceable function below; the
    // default one is a QMessageBox with the flags' buttons and icon, and a
    // question's own text (pclQuestion is a CDescriptionQuestionExec, opaque
    // here) shown with OK.
    using PFN_MESSAGEBOX = int (*)(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                                   void* pclQuestion, const wchar_t* pszTitre);
    int _nCommunMessageBox(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                           void* pclQuestion, const wchar_t* pszTitre);
    // Null puts the default box back; answers the one replaced.
    static PFN_MESSAGEBOX s_SetMessageBox(PFN_MESSAGEBOX pfn);
    // Set to 1 around each box by the window part.
    int32_t m_bMessageBoxObj = 0;

    // ---- events and views (E) ----
    // For the event code about to run: the object's widget and name, the
    // Windows-style message and its parameters (variables 0 to 6), marked
    // valid. The keyboard state of the language's keyboard functions from
    // a key record (variables 24 to 27). Bodies with the controllers
    // (gui/fenetre/ControleurBase.cpp), which know windows and records.
    void SetParamEvenement(CFenCommun* pclObjet, unsigned int nMessage, unsigned long wParam, long lParam);
    void InitGlobaleClavier(const CInfoEveClavier& clClavier);
    bool bParamEvenementValide() const { return m_bParamEvenementValide != 0; }
    // ---- end (E) ----

#ifdef KLLGUI_METHODES_OBJ1
    KLLGUI_METHODES_OBJ1
#endif

private:
    CTString m_sTitreMessageBox;   // one-shot title of the next box or dialog
    int32_t m_nResetTest = 0;
    // The last emulated window-message event: variables 0 to 6.
    int32_t m_nEveEntier = 0;                  // 0
    const wchar_t* m_pszEveNomChamp;           // 1
    uint64_t m_nEveParam1 = 0;                 // 2
    int64_t m_nEveParam2 = 0;                  // 3
    uint64_t m_hEveFenetre = 0;                // 4
    uint64_t m_nEveInstance = 0;               // 5
    uint32_t m_nEveMessage = 0;                // 6
    STParamDnd m_stDnd;                        // 7 to 13
    int32_t m_nVariable16 = 0;                 // 16
    int32_t m_nVariable18 = 0;                 // 18
    int32_t m_nVariable17 = 0;                 // 17
    double m_adPression[2] = {0.0, 0.0};       // 19, 20
    double m_adInclinaison[2] = {0.0, 0.0};    // 21, 22
    void* m_pValeurQuestion = nullptr;         // value record of custom questions
    int32_t m_bDessinRendezVous = 0;           // 23
    int32_t m_bAlt = 0;                        // 24
    int32_t m_nCaractere = 0;                  // 25
    int32_t m_bControl = 0;                    // 26
    int32_t m_bShift = 0;                      // 27
    int32_t m_anAutres[2] = {0, 0};
    void* m_apAutres[2] = {nullptr, nullptr};
    int32_t m_nAutre = 0;
    CTString m_sAutre;
    void* m_apAutres2[2] = {nullptr, nullptr};
    int32_t m_nAutre2 = 0;
    int32_t m_bParamEvenementValide = 0;  // set by SetParamEvenement (E)

    static QApplication* s_m_pclApplicationQT;
};

// The descriptor's factory: a new module object, owned by the caller.
IKLLibrary* __KLL_COMPOSANTE_FACTORY_1();
