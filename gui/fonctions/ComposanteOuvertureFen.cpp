// The last steps of a window opening, shared by the opening functions: the
// old name syntax "[alias=]name[,Y[,X]]" with its option characters, the
// parameters it gives, the opening of a loaded window with its opening
// codes, and the small helpers around them (next title, closing, the
// escape form of a background image, a window file's bitmap part).
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fonctions/XArrayBase.h"

namespace ouverture_fen {
std::wstring sSansBlancs(const std::wstring& s) {
    const size_t d = s.find_first_not_of(L" \t");
    if (d == std::wstring::npos) return std::wstring();
    const size_t f = s.find_last_not_of(L" \t");
    return s.substr(d, f - d + 1);
}

// The decimal value of a coordinate part (leading blanks and a sign
// accepted, the rest of the part ignored, as wcstol reads it), clamped to
// 32 bits.
int32_t nCoordonnee(const std::wstring& s) {
    const long n = std::wcstol(s.c_str(), nullptr, 10);
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(n);
}

// The block of the machine's store that brackets an opening.
constexpr uint32_t kBLOC_OUVERTURE = 0x30001;

// The alias of the active window given by program, else its name.
const wchar_t* pszFenEnCours() {
    CFenPrincipale* pclFen = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    if (!pclFen) return L"";
    const wchar_t* psz = pclFen->pszGetAliasNonAuto();
    return psz ? psz : L"";
}

// The bracket of the module's calls on the virtual machine around an
// opening step; closed also when the step throws.
class CAppelVMOuverture {
public:
    explicit CAppelVMOuverture(IVM* piVM) : m_piVM(piVM) {
        if (m_piVM) m_piVM->DebutAppel();
    }
    ~CAppelVMOuverture() {
        if (m_piVM) m_piVM->FinAppel();
    }
    CAppelVMOuverture(const CAppelVMOuverture&) = delete;
    CAppelVMOuverture& operator=(const CAppelVMOuverture&) = delete;

private:
    IVM* m_piVM;
};
}  // namespace ouverture_fen

using namespace ouverture_fen;

// ---------------------------------------------------------------------------
// The old name syntax

bool CComposanteOBJ::__ChercheOption55NomFenetre(CTString* ps, const wchar_t* pszCar, unsigned nFlag,
                                                  STParamOuvre55* pst) {
    if (!ps || !pszCar || !*pszCar) return false;
    const std::wstring s = ps->pszGet();
    const size_t i = s.find(pszCar[0]);
    if (i == std::wstring::npos) return false;
    std::wstring sReste = s;
    sReste.erase(i, 1);
    ps->Set(sReste.c_str());
    if (pst) pst->nFlags |= nFlag;
    return true;
}

void CComposanteOBJ::_sParseNomFenetre(const wchar_t* pszNomComplet, CTString* psNom, STParamOuvre55* pst) {
    STParamOuvre55 stLocal;
    if (!pst) pst = &stLocal;
    pst->nFlags = 0;
    pst->nX = 0;
    pst->nY = 0;
    pst->sAlias.Vide();
    CTString sTexte(pszNomComplet ? pszNomComplet : L"");
    // The option characters may stand anywhere; only their first
    // occurrence is an option.
    static const wchar_t szOption1[] = {1, 0};
    static const wchar_t szOption2[] = {2, 0};
    static const wchar_t szOption5[] = {5, 0};
    __ChercheOption55NomFenetre(&sTexte, szOption1, STParamOuvre55::eOption1, pst);
    __ChercheOption55NomFenetre(&sTexte, szOption2, STParamOuvre55::eOption2, pst);
    __ChercheOption55NomFenetre(&sTexte, szOption5, STParamOuvre55::eOption5, pst);

    // Parts at the commas: the name, then Y, then X.
    const std::wstring s = sTexte.pszGet();
    std::wstring asPartie[3];
    size_t nDebut = 0;
    for (int n = 0; n < 3; ++n) {
        const size_t nVirgule = s.find(L',', nDebut);
        asPartie[n] = s.substr(nDebut, nVirgule == std::wstring::npos ? std::wstring::npos : nVirgule - nDebut);
        if (nVirgule == std::wstring::npos) {
            nDebut = std::wstring::npos;
            break;
        }
        nDebut = nVirgule + 1;
        if (n == 2) break;
    }
    // Y then X, each when the part holds something.
    if (!sSansBlancs(asPartie[1]).empty()) {
        pst->nY = nCoordonnee(asPartie[1]);
        pst->nFlags |= STParamOuvre55::eY;
    }
    if (!sSansBlancs(asPartie[2]).empty()) {
        pst->nX = nCoordonnee(asPartie[2]);
        pst->nFlags |= STParamOuvre55::eX;
    }
    // "alias=name".
    std::wstring sNom = asPartie[0];
    const size_t nEgal = sNom.find(L'=');
    if (nEgal != std::wstring::npos) {
        pst->sAlias.Set(sSansBlancs(sNom.substr(0, nEgal)).c_str());
        pst->nFlags |= STParamOuvre55::eAlias;
        sNom = sSansBlancs(sNom.substr(nEgal + 1));
    }
    if (psNom) psNom->Set(sNom.c_str());
}

void CComposanteOBJ::_SetParamOuverture(CFenPrincipale* pclFen, STParamOuvre55* pst) {
    if (!pclFen || !pst) return;
    // 1. A given X or Y replaces the initial one; unless the window opens
    // relative to its parent, it then opens where it is told.
    if (pst->nFlags & STParamOuvre55::eX) {
        const int nX = pclFen->nConvertUnite2D(pst->nX, CFenPrincipale::eUniteCODEKL, CFenPrincipale::eUniteKV);
        pclFen->SetPositionInitiale(nX, pclFen->nGetPosYInitial());
        if (pclFen->_eGetModeOuvertureReel() != 1) pclFen->SetModeOuvertureVM(0);
    }
    if (pst->nFlags & STParamOuvre55::eY) {
        const int nY = pclFen->nConvertUnite2D(pst->nY, CFenPrincipale::eUniteCODEKL, CFenPrincipale::eUniteKV);
        pclFen->SetPositionInitiale(pclFen->nGetPosXInitial(), nY);
        if (pclFen->_eGetModeOuvertureReel() != 1) pclFen->SetModeOuvertureVM(0);
    }
    // 2.
    if (pst->nFlags & STParamOuvre55::eAlias) pclFen->SetAlias(pst->sAlias.pszGet());
    // 3. Option character 2 wins over 1.
    if (pst->nFlags & STParamOuvre55::eOption2)
        pclFen->SetDemarrageOuverture(2);
    else if (pst->nFlags & STParamOuvre55::eOption1)
        pclFen->SetDemarrageOuverture(1);
    if (pst->nFlags & STParamOuvre55::eOption5) pclFen->SetOption5Ouverture(1);
}

// ---------------------------------------------------------------------------
// Opening a loaded window

void CComposanteOBJ::sOuvreApresChargement(CComposanteOBJ* pclModule, CFenPrincipale* pclFen, int nNbParam,
                                           CXArrayBase<CAny>* ptabParam, IVM* piVM, int eMode) {
    if (!pclFen) {
        if (pclModule) pclModule->SetOuvertureFenetreEnCours(false);
        return;
    }
    // 1. The window is held while it opens; 8. the opening flag of the
    // module object is cleared however the opening ends.
    struct CTenue {
        CFenPrincipale* pclFen;
        CComposanteOBJ* pclModule;
        ~CTenue() {
            if (pclModule) pclModule->SetOuvertureFenetreEnCours(false);
            pclFen->nRelease();
        }
    } clTenue{pclFen, pclModule};
    pclFen->AddRef();

    // 2. The next title, the caller's data context, the opener.
    if (pclModule) {
        if (pclModule->m_sTitreSuivant.nTaille() > 0) {
            pclFen->SetTitre(pclModule->m_sTitreSuivant.pszGet());
            pclModule->m_sTitreSuivant.Vide();
        }
        CFenPrincipale* pclAppelante = pclModule->_pclGetFenCourante();
        if (pclAppelante && pclAppelante != pclFen && !pclFen->piGetNQContextFenetre() &&
            pclAppelante->piGetNQContextFenetre())
            pclFen->SetNQContext(pclAppelante->piGetNQContextFenetre());
        CObjetAPCodeOBJ* pclOuvrant = OBJ_pclGetObjetCodeEnCours();
        if (!pclOuvrant && pclAppelante) pclOuvrant = pclAppelante;
        if (pclOuvrant != pclFen) pclFen->SetOuvrant(pclOuvrant);
    }
    // 3. The window active now becomes the previous window.
    if (!pclFen->vbEstToast() && gpclExe) gpclExe->m_sFenPrecedente = pszFenEnCours();

    // 4, 5. The machine's store records the opening (the window's name
    // twice) around xOuvre, which runs inside the bracket of the module's
    // calls.
    {
        IStockPersistanceVM* piStock = piVM ? piVM->piGetStockPersistance() : nullptr;
        const wchar_t* pszNom = pclFen->pszGetName() ? pclFen->pszGetName() : L"";
        if (piStock) piStock->OuvreBloc(pszNom, kBLOC_OUVERTURE, pszNom);
        struct CFinBloc {
            IStockPersistanceVM* piStock;
            ~CFinBloc() {
                if (piStock) piStock->FermeBloc();
            }
        } clFinBloc{piStock};
        CAppelVMOuverture clAppel(piVM);
        STKLAppel* pstAppel = pclModule ? pclModule->pstGetAppel() : nullptr;
        pclFen->xOuvre(static_cast<CFenPrincipale::EModeOuvertureFenetre>(eMode), piVM, 0, pstAppel);
    }
    // 6. Its opening codes with the parameters.
    _sAppelCodeCOuverture(pclModule, pclFen, nNbParam, ptabParam);
    // 7. The initialisation; the window's interface for its code context.
    // (xInitApresCreate ends with the notice to the window's code context.)
    if (pclFen->bVivant()) pclFen->xInitApresCreate(pclModule);
    // 8. The end of the opening (its telemetry measurement ends).
    if (pclFen->bVivant()) pclFen->onFinOuvre();
}

void CComposanteOBJ::_AppelPCodeouverture(CFenPrincipale* pclFen, int nNbParam) {
    _sAppelCodeCOuverture(this, pclFen, nNbParam, nullptr);
}

void CComposanteOBJ::_sAppelCodeCOuverture(CComposanteOBJ* pclModule, CFenPrincipale* pclFen, int nNbParam,
                                           CXArrayBase<CAny>* ptabParam) {
    if (!pclFen || !pclFen->bVivant()) return;
    IVM* piVMFen = pclFen->piGetVMFenetre();
    if (pclModule) {
        // The language call's arguments from nNbParam on (1-based: the
        // first one after the window name) move to the window's machine.
        STKLAppel* pstAppel = pclModule->pstGetAppel();
        IVM* piVMAppel = pstAppel ? pstAppel->piVM : nullptr;
        // The values stay alive until the codes have run: the machine may
        // read a pushed value only during the call.
        std::vector<std::unique_ptr<CAny>> tabValeurs;
        if (piVMAppel && piVMFen && nNbParam >= 1) {
            for (int i = nNbParam;; ++i) {
                auto pclValeur = std::make_unique<CAny>();
                _CXErrorModule<1> clErreur;
                if (!piVMAppel->bLitArgument(i, pstAppel->nSlotResultat, pclValeur.get(), &clErreur)) break;
                if (!piVMFen->bEmpileAny(pclValeur.get(), &clErreur)) break;
                tabValeurs.push_back(std::move(pclValeur));
            }
        }
        IVM* piVM = piVMFen ? piVMFen : piVMAppel;
        CAppelVMOuverture clAppel(piVM);
        pclFen->xAppelCodesOuverture(piVM, static_cast<int>(tabValeurs.size()));
        return;
    }
    // Native callers: each value is pushed to the window's machine.
    int nNb = 0;
    if (ptabParam && piVMFen) {
        for (int i = 0; i < ptabParam->nGetNbElement(); ++i) piVMFen->bEmpileAny(&(*ptabParam)[i], nullptr);
        nNb = ptabParam->nGetNbElement();
    }
    CAppelVMOuverture clAppel(piVMFen);
    pclFen->xAppelCodesOuverture(piVMFen, nNb);
}

void CComposanteOBJ::_Ferme(CFenPrincipale* pclFen) {
    if (pclFen) pclFen->Ferme(this);
}

// ---------------------------------------------------------------------------
// Small helpers

bool CComposanteOBJ::_bModifImageFond(const wchar_t* pszValeur, CFenPrincipale* pclFen) {
    if (!pszValeur || pszValeur[0] != 27 || !pclFen) return false;
    int eMode;
    switch (pszValeur[1]) {
        case L'N': eMode = 1; break;
        case L'C': eMode = 2; break;
        case L'E': case L'S': eMode = 3; break;
        case L'M': eMode = 4; break;
        case L'H': eMode = 6; break;
        default: return false;
    }
    pclFen->bChangeImageFond(pszValeur + 2, eMode);
    return true;
}

bool CComposanteOBJ::_bInfoFromBuffer_nPartieBitmap(CKVBuffer& clBuffer, stPARTIEINFO* pst) {
    if (!pst || clBuffer.nGetSize() == 0) return false;
    // The reads unpack a packed buffer on first access.
    const auto eMode = CKVBuffer::EMTS_AUTOMATIQUE;
    try {
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        uint32_t nVersion = 0;
        clBuffer >> nVersion;
        if ((nVersion >> 16) != 0 || (nVersion & 0xFFFF) == 0) return false;
        stPARTIEINFO st;
        st.nVersion = nVersion;
        if (!clBuffer.bReadString(st.s1, eMode, static_cast<unsigned>(-1))) return false;
        if (!clBuffer.bReadString(st.s2, eMode, static_cast<unsigned>(-1))) return false;
        clBuffer >> st.nPartieBitmap;
        if (!clBuffer.bReadString(st.s3, eMode, static_cast<unsigned>(-1))) return false;
        clBuffer >> st.n2;
        *pst = st;
    } catch (const CXError&) {
        return false;
    }
    return true;
}
