#include "gui/composante/ComposanteOBJ.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/gdi/PaletteQt.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/composante/ErreursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace {
const wchar_t gszVideOBJ[] = L"";

// What the module handed to the QApplication it made: Qt keeps argc and argv
// for the application's life, so they are freed only after it.
struct STArgumentsQtOBJ {
    int* pnArgc = nullptr;
    char** ppszArgv = nullptr;
    bool bPropre = false;  // the module made the application (else it reuses one)
} gstArgumentsQtOBJ;
}  // namespace

QApplication* CComposanteOBJ::s_m_pclApplicationQT = nullptr;
int CComposanteOBJ::m_gnValiDonneIdentifiant = 0;

void _InitParamDnd(STParamDnd* pst) {
    pst->nPid = static_cast<uint32_t>(getpid());
    pst->nSource = 0;
    pst->nCible = 0;
    pst->nAction = 0;
    pst->pszTexte1 = gszVideOBJ;
    pst->pszTexte2 = gszVideOBJ;
    pst->nValeur = 0;
    pst->pszTexte3 = gszVideOBJ;
    pst->nXAPI = pst->nYAPI = 0;
    pst->nXKL = pst->nYKL = 0;
}

CComposanteOBJ::CComposanteOBJ() : m_pszEveNomChamp(gszVideOBJ) { _InitParamDnd(&m_stDnd); }

CComposanteOBJ::~CComposanteOBJ() = default;

void* CComposanteOBJ::pGetVariableAdresse(int n) {
    switch (n) {
        case 0: return &m_nEveEntier;
        case 1: return &m_pszEveNomChamp;
        case 2: return &m_nEveParam1;
        case 3: return &m_nEveParam2;
        case 4: return &m_hEveFenetre;
        case 5: return &m_nEveInstance;
        case 6: return &m_nEveMessage;
        case 7: return &m_stDnd.nAction;
        case 8: return &m_stDnd.pszTexte1;
        case 9: return &m_stDnd.pszTexte2;
        case 10: return &m_stDnd.nValeur;
        case 11: return &m_stDnd.pszTexte3;
        case 12: return &m_stDnd.nXKL;
        case 13: return &m_stDnd.nYKL;
        case 16: return &m_nVariable16;
        case 17: return &m_nVariable17;
        case 18: return &m_nVariable18;
        case 19: return &m_adPression[0];
        case 20: return &m_adPression[1];
        case 21: return &m_adInclinaison[0];
        case 22: return &m_adInclinaison[1];
        case 23: return &m_bDessinRendezVous;
        case 24: return &m_bAlt;
        case 25: return &m_nCaractere;
        case 26: return &m_bControl;
        case 27: return &m_bShift;
        default: return nullptr;  // 14, 15 and every index outside the table
    }
}

// The application is made with one argument, "App", in a 100-byte buffer,
// and the Qt version this module was built with (Qt checks it against the
// library it runs on). The C locale is put back for every category at once:
// QApplication sets the locale of the environment, under which the base
// library's number texts would change.
QApplication* CComposanteOBJ::s_pclGetApplicationQT() {
    if (s_m_pclApplicationQT) return s_m_pclApplicationQT;
    if (QCoreApplication* pclExistante = QCoreApplication::instance()) {
        // One that the host made: used as it is when it hosts widgets; a
        // QGuiApplication or a QCoreApplication cannot, and Qt allows one
        // application object per process.
        s_m_pclApplicationQT = qobject_cast<QApplication*>(pclExistante);
        gstArgumentsQtOBJ.bPropre = false;
        if (s_m_pclApplicationQT) CPaletteQt::s_Installe();
        return s_m_pclApplicationQT;
    }
    auto* pnArgc = static_cast<int*>(std::malloc(sizeof(int)));
    auto** ppszArgv = static_cast<char**>(std::calloc(2, sizeof(char*)));
    char* pszNom = static_cast<char*>(std::calloc(100, 1));
    if (!pnArgc || !ppszArgv || !pszNom) {
        std::free(pnArgc);
        std::free(ppszArgv);
        std::free(pszNom);
        return nullptr;
    }
    std::memcpy(pszNom, "App", 4);
    *pnArgc = 1;
    ppszArgv[0] = pszNom;
    gstArgumentsQtOBJ = {pnArgc, ppszArgv, true};
    s_m_pclApplicationQT = new QApplication(*pnArgc, ppszArgv, QT_VERSION);
    std::setlocale(LC_ALL, "C");
    // Theme colours from the application palette (the painter does the same).
    CPaletteQt::s_Installe();
    return s_m_pclApplicationQT;
}

void CComposanteOBJ::DetruitApplicationQT() {
    if (!s_m_pclApplicationQT) return;
    CPaletteQt::s_Retire();
    if (gstArgumentsQtOBJ.bPropre) {
        delete s_m_pclApplicationQT;
        if (gstArgumentsQtOBJ.ppszArgv) std::free(gstArgumentsQtOBJ.ppszArgv[0]);
        std::free(gstArgumentsQtOBJ.ppszArgv);
        std::free(gstArgumentsQtOBJ.pnArgc);
    }
    gstArgumentsQtOBJ = {};
    s_m_pclApplicationQT = nullptr;
}

QApplication* CComposanteOBJ::pclApplicationQT() {
    QApplication* pcl = s_pclGetApplicationQT();
    if (!pcl) RaiseError(&gstMyModuleInfo1, OBJERR_APPLICATION_QT);
    return pcl;
}

IKLLibrary* __KLL_COMPOSANTE_FACTORY_1() { return new CComposanteOBJ(); }

// ---------------------------------------------------------------------------
// Message boxes

namespace {

int nMessageBoxQt(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* /*pFenetre*/,
                  void* /*pclQuestion*/, const wchar_t* pszTitre) {
    if (!CComposanteOBJ::s_pclGetApplicationQT()) return 0;
    QMessageBox::Icon eIcone = QMessageBox::NoIcon;
    switch (nFlags & 0xF0) {
        case 0x10: eIcone = QMessageBox::Critical; break;
        case 0x20: eIcone = QMessageBox::Question; break;
        case 0x30: eIcone = QMessageBox::Warning; break;
        case 0x40: eIcone = QMessageBox::Information; break;
        default: break;
    }
    // The Windows buttons of the low four bits and the answers they give.
    struct SBouton {
        QMessageBox::StandardButton eBouton;
        int nReponse;
    };
    static const SBouton aOk[] = {{QMessageBox::Ok, 1}};
    static const SBouton aOkAnnuler[] = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}};
    static const SBouton aAbandon[] = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
    static const SBouton aOuiNonAnnuler[] = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
    static const SBouton aOuiNon[] = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
    static const SBouton aReessayer[] = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}};
    static const SBouton aContinuer[] = {{QMessageBox::Cancel, 2}, {QMessageBox::Retry, 10}, {QMessageBox::Ignore, 11}};
    const SBouton* pBoutons = aOk;
    size_t nBoutons = 1;
    switch (nFlags & 0xF) {
        case 1: pBoutons = aOkAnnuler, nBoutons = 2; break;
        case 2: pBoutons = aAbandon, nBoutons = 3; break;
        case 3: pBoutons = aOuiNonAnnuler, nBoutons = 3; break;
        case 4: pBoutons = aOuiNon, nBoutons = 2; break;
        case 5: pBoutons = aReessayer, nBoutons = 2; break;
        case 6: pBoutons = aContinuer, nBoutons = 3; break;
        default: break;
    }
    QMessageBox clBoite(eIcone, QString::fromWCharArray(pszTitre ? pszTitre : L""),
                        QString::fromWCharArray(pszTexte ? pszTexte : L""), QMessageBox::NoButton, pParent);
    for (size_t i = 0; i < nBoutons; ++i) clBoite.addButton(pBoutons[i].eBouton);
    // The default button: the second for 0x100, the third for 0x200.
    const size_t nDefaut = (nFlags & 0x200) ? 2 : (nFlags & 0x100) ? 1 : 0;
    if (nDefaut < nBoutons) clBoite.setDefaultButton(pBoutons[nDefaut].eBouton);
    const int nChoix = clBoite.exec();
    for (size_t i = 0; i < nBoutons; ++i)
        if (nChoix == pBoutons[i].eBouton) return pBoutons[i].nReponse;
    // Closed without a button: Cancel when there is one, else the first.
    for (size_t i = 0; i < nBoutons; ++i)
        if (pBoutons[i].nReponse == 2) return 2;
    return pBoutons[0].nReponse;
}

CComposanteOBJ::PFN_MESSAGEBOX gpfnMessageBox = nMessageBoxQt;

}  // namespace

CComposanteOBJ::PFN_MESSAGEBOX CComposanteOBJ::s_SetMessageBox(PFN_MESSAGEBOX pfn) {
    PFN_MESSAGEBOX pfnAvant = gpfnMessageBox;
    gpfnMessageBox = pfn ? pfn : nMessageBoxQt;
    return pfnAvant;
}

namespace {

const CComposanteOBJ::STCrochetsMessageBox* gpstCrochetsMessageBox = nullptr;

// The closer made before a box, destroyed once the box is gone (however
// the box ends).
class CFermetureAutourBoite {
public:
    CFermetureAutourBoite()
        : m_pst(gpstCrochetsMessageBox),
          m_pFermeture(m_pst && m_pst->pfnAvantBoite ? m_pst->pfnAvantBoite() : nullptr) {}
    ~CFermetureAutourBoite() {
        if (m_pFermeture && m_pst->pfnApresBoite) m_pst->pfnApresBoite(m_pFermeture);
    }
    CFermetureAutourBoite(const CFermetureAutourBoite&) = delete;
    CFermetureAutourBoite& operator=(const CFermetureAutourBoite&) = delete;

private:
    const CComposanteOBJ::STCrochetsMessageBox* m_pst;
    void* m_pFermeture;
};

// The common path of the boxes of the language functions' area.
CComposanteOBJ::PFN_CHEMINMESSAGEBOX gpfnCheminMessageBox = nullptr;

}  // namespace

void CComposanteOBJ::s_SetCrochetsMessageBox(const STCrochetsMessageBox* pst) { gpstCrochetsMessageBox = pst; }

// The common path of the boxes is the language functions' (gui/fonctions,
// ComposanteMessages.cpp), installed when that area is linked in; without
// it, the replaceable box with the automatic closer around.
int CComposanteOBJ::_nCommunMessageBox(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                                       void* pclQuestion, const wchar_t* pszTitre) {
    if (gpfnCheminMessageBox)
        return gpfnCheminMessageBox(this, pszTexte, nFlags, pParent, pFenetre, pclQuestion, pszTitre);
    CFermetureAutourBoite clFermeture;
    return gpfnMessageBox(pszTexte, nFlags, pParent, pFenetre, pclQuestion, pszTitre);
}

CComposanteOBJ::PFN_CHEMINMESSAGEBOX CComposanteOBJ::s_SetCheminMessageBox(PFN_CHEMINMESSAGEBOX pfn) {
    PFN_CHEMINMESSAGEBOX pfnAvant = gpfnCheminMessageBox;
    gpfnCheminMessageBox = pfn;
    return pfnAvant;
}

// The system box of the common path.
int CComposanteOBJ::_nMessageBoxSysteme(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                                        void* pclQuestion, const wchar_t* pszTitre) {
    return gpfnMessageBox(pszTexte, nFlags, pParent, pFenetre, pclQuestion, pszTitre);
}

void* CComposanteOBJ::s_pDebutFermetureBoite() {
    const STCrochetsMessageBox* pst = gpstCrochetsMessageBox;
    return pst && pst->pfnAvantBoite ? pst->pfnAvantBoite() : nullptr;
}

void CComposanteOBJ::s_FinFermetureBoite(void* pFermeture) {
    const STCrochetsMessageBox* pst = gpstCrochetsMessageBox;
    if (pFermeture && pst && pst->pfnApresBoite) pst->pfnApresBoite(pFermeture);
}
