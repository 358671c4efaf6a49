#include "base/resources/accesdllres.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "base/platform/PolitiqueModule.h"
#include "base/format/FormatMessage.h"
#include "base/format/FormatSignature.h"
#include "base/resources/DataCompressor.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"

const wchar_t DLLRES_SEPARATEUR_SINGULIER_PLURIEL[4] = L"\n\u00A7\n";

namespace {

// Module state. Atomics only so that a lookup on one thread and the
// virtual machine installing its override on another do not race.
std::atomic<bool> gbInitialise{false};
std::atomic<PFN_LOADSTRINGKVM> gpfnLoadStringKVM{nullptr};

// The work is done on CTString (process heap), so that loading and
// formatting need nothing of the host's string allocator; the counted-string
// forms copy the result at the end.
using CXYTexte = CXYString<wchar_t>;

int nLangue(int nLangue) { return nLangue != 0 ? nLangue : CInformationModule::s_nGetLangueFramework(); }

// The module's own packed text of a message; false when missing.
bool bTrouve(const _stMyModuleInfo* pstInfo, unsigned int nNumero, int nLang, STRessourceModule& stRes) {
    if (!pstInfo || !pstInfo->pfnGetResAnsi) return false;
    stRes.nNumero = nNumero;
    stRes.nLangue = static_cast<uint32_t>(nLangue(nLang));
    return pstInfo->pfnGetResAnsi(&stRes);
}

// n characters of p into a string (0 empties it).
void Affecte(CTString* ps, const wchar_t* p, long n) {
    if (n <= 0) ps->Vide();
    else ps->Set(p, static_cast<unsigned long>(n));
}
void Affecte(CXYTexte* ps, const wchar_t* p, long n) {
    if (n <= 0) ps->nAffecteConversion(nullptr, 0);
    else ps->nAffecteConversion(p, static_cast<int>(n));
}
// Hands a finished text to the destination.
void Rend(CTString* ps, CTString& s) { ps->Transfert(s); }
void Rend(CXYTexte* ps, CTString& s) { Affecte(ps, s.pszGet(), s.nTaille()); }

// The length of the override's text in a buffer it was handed zero-filled:
// the length it answered, but never past the buffer nor past the characters
// it actually wrote (a text stops at its first zero). -1 when the answer
// means "not found" (0, or below -1).
int nLongueurKVM(const wchar_t* p, int nCapacite, int nReponse) {
    if (nReponse == 0 || nReponse < -1) return -1;
    const int nMax = nReponse == -1 || nReponse > nCapacite ? nCapacite : nReponse;
    return static_cast<int>(wcsnlen(p, static_cast<size_t>(nMax)));
}

// The override's text when it did not fit the first buffer: a buffer of
// nLongueur + 1 characters, asked again with capacity nLongueur.
bool bDemandeKVMGrand(PFN_LOADSTRINGKVM pfn, unsigned int nNumero, int nLongueur, CTString* ps) {
    if (nLongueur > CXYTexte::nLONGUEUR_MAX) return false;
    std::unique_ptr<wchar_t[]> p(new wchar_t[static_cast<size_t>(nLongueur) + 1]());
    const int n = nLongueurKVM(p.get(), nLongueur, pfn(nNumero, p.get(), nLongueur));
    if (n < 0) return false;
    Affecte(ps, p.get(), n);
    return true;
}

// Asks the override (`__KVM_bLoadString`): a first buffer of 256 characters,
// and a second one of the announced length when that did not fit.
bool bDemandeKVM(unsigned int nNumero, CTString* ps) {
    PFN_LOADSTRINGKVM pfn = gpfnLoadStringKVM.load(std::memory_order_acquire);
    if (!pfn) return false;
    wchar_t aszBuffer[DLLRES_TAILLE_BUFFER_KVM + 1] = {};
    const int r = pfn(nNumero, aszBuffer, DLLRES_TAILLE_BUFFER_KVM);
    if (r > DLLRES_TAILLE_BUFFER_KVM) return bDemandeKVMGrand(pfn, nNumero, r, ps);
    const int n = nLongueurKVM(aszBuffer, DLLRES_TAILLE_BUFFER_KVM, r);
    if (n < 0) return false;
    Affecte(ps, aszBuffer, n);
    return true;
}

// The module's own text of a message: false when missing; an empty text when
// it cannot be unpacked.
bool bChargePropre(const _stMyModuleInfo* pstInfo, unsigned int nNumero, int nLang, CTString* ps) {
    STRessourceModule stRes;
    if (!bTrouve(pstInfo, nNumero, nLang, stRes)) return false;
    wchar_t* p = CDataCompressor::s_pszDeCompress(&stRes);
    if (p && *p) ps->SetBuffer(p);  // a malloc block: the string takes it
    else {
        std::free(p);
        ps->Vide();
    }
    return true;
}

template <typename TTexte>
bool bLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, TTexte* psTexte, int nLang) {
    if (!psTexte) return false;
    CTString s;
    if (!bDemandeKVM(nNumero, &s) && !bChargePropre(pstInfo, nNumero, nLang, &s)) return false;
    Rend(psTexte, s);
    return true;
}

// Which text of a message may serve as the format: the override's when it
// takes the arguments of the module's own text (or none when the module has
// no text), else the module's own. False when neither exists.
bool bChoisitFormat(bool bPropre, CTString& sPropre, bool bKVM, CTString& sKVM, CTString* psFormat) {
    if (bKVM) {
        CSignatureFormat sigKVM;
        sigKVM.bAnalyse(sKVM.pszGet());
        bool bSur;
        if (bPropre) {
            CSignatureFormat sigPropre;
            sigPropre.bAnalyse(sPropre.pszGet());
            bSur = sigKVM == sigPropre;
        } else {
            bSur = sigKVM.bValide() && sigKVM.nGetNbArgument() == 0;
        }
        if (bSur) {
            psFormat->Transfert(sKVM);
            return true;
        }
    }
    if (!bPropre) return false;
    psFormat->Transfert(sPropre);
    return true;
}

// The format of message nNumero in the framework language, whole (nPiece
// -1) or its singular/plural piece nPiece.
bool bChargeFormat(const _stMyModuleInfo* pstInfo, unsigned int nNumero, long nPiece, CTString* psFormat) {
    CTString sPropre, sKVM;
    bool bPropre = bChargePropre(pstInfo, nNumero, 0, &sPropre);
    bool bKVM = bDemandeKVM(nNumero, &sKVM);
    if (nPiece >= 0) {
        CTString sPiece, sPieceKVM;
        bPropre = bPropre && sPropre.bExtraitChaine(nPiece, DLLRES_SEPARATEUR_SINGULIER_PLURIEL, &sPiece);
        bKVM = bKVM && sKVM.bExtraitChaine(nPiece, DLLRES_SEPARATEUR_SINGULIER_PLURIEL, &sPieceKVM);
        return bChoisitFormat(bPropre, sPiece, bKVM, sPieceKVM, psFormat);
    }
    return bChoisitFormat(bPropre, sPropre, bKVM, sKVM, psFormat);
}

// Formats into a malloc'd block (FormatMessageW with an allocated output
// from a text); the character count, 0 with null on failure or for an empty
// result.
unsigned int nFormate(const wchar_t* pszFormat, wchar_t** ppszOut, va_list* pArgs) {
    *ppszOut = nullptr;
    if (!pszFormat) return 0;
    if (!pArgs) {
        // Without an argument list only a format that takes none can be used.
        CSignatureFormat sig;
        if (!sig.bAnalyse(pszFormat) || sig.nGetNbArgument() != 0) return 0;
    }
    wchar_t* p = nullptr;
    const unsigned int n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING, pszFormat, 0,
                                            0, reinterpret_cast<wchar_t*>(&p), 0, pArgs);
    if (n == 0) {
        std::free(p);
        return 0;
    }
    *ppszOut = p;
    return n;
}

template <typename TTexte>
unsigned int nFormateDans(const wchar_t* pszFormat, TTexte* psOut, va_list* pArgs) {
    if (!psOut) return 0;
    wchar_t* p = nullptr;
    const unsigned int n = nFormate(pszFormat, &p, pArgs);
    CTString s;
    s.SetBuffer(p);
    Rend(psOut, s);
    return n;
}

template <typename TTexte>
bool bFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, long nPiece, TTexte* psTexte,
                        va_list* pArgs) {
    if (!psTexte) return false;
    CTString sFormat;
    if (!bChargeFormat(pstInfo, nNumero, nPiece, &sFormat)) return false;
    return nFormateDans(sFormat.pszGet(), psTexte, pArgs) > 0;
}

}  // namespace

// ---- State ----------------------------------------------------------------

int DLLRES_bInit(void*, int) {
    // Self-formatting message strings format through the resource layer.
    CTStringFormatMessage::ms_pfnFormate = &DLLRES_dwFormatMessage;
    gbInitialise.store(true, std::memory_order_relaxed);
    return 1;
}

void DLLRES_Term() {
    gbInitialise.store(false, std::memory_order_relaxed);
    CTStringFormatMessage::ms_pfnFormate = &CTStringFormatMessage::s_nFormateParDefaut;
}

bool DLLRES_bEstInitialise() { return gbInitialise.load(std::memory_order_relaxed); }

void DLLRES_SetLoadStringKVM(PFN_LOADSTRINGKVM pfnLoadString) {
    gpfnLoadStringKVM.store(pfnLoadString, std::memory_order_release);
}

void* ghGetRessourceHandle() { return nullptr; }

// ---- Loading ----------------------------------------------------------------

int DLLRES_nLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, wchar_t* pszBuffer, int nCapacite,
                       int nLangue) {
    if (!pszBuffer || nCapacite <= 0) return 0;
    if (PFN_LOADSTRINGKVM pfn = gpfnLoadStringKVM.load(std::memory_order_acquire)) {
        // Zero-filled, so that a length the override gets wrong never takes
        // in characters it did not write.
        std::wmemset(pszBuffer, 0, static_cast<size_t>(nCapacite));
        const int r = pfn(nNumero, pszBuffer, nCapacite);
        if (r > 0 && r < nCapacite) {
            const int n = nLongueurKVM(pszBuffer, nCapacite, r);
            pszBuffer[n] = 0;
            return n;
        }
        if (r >= nCapacite) {
            // Too long for the caller's buffer: read it whole, keep what fits.
            CTString s;
            bool bLu;
            try {
                bLu = bDemandeKVMGrand(pfn, nNumero, r, &s);
            } catch (const std::bad_alloc&) {
                bLu = false;  // this form reports failures by its result
            }
            if (bLu) {
                const long nLen = s.nTaille();
                const int n = nLen < nCapacite ? static_cast<int>(nLen) : nCapacite - 1;
                std::wmemcpy(pszBuffer, s.pszGet(), static_cast<size_t>(n));
                pszBuffer[n] = 0;
                return n;
            }
        }
    }
    pszBuffer[0] = 0;
    STRessourceModule stRes;
    if (!bTrouve(pstInfo, nNumero, nLangue, stRes)) return 0;
    int nLongueur = nCapacite;
    switch (CDataCompressor::s_nDeCompress(pszBuffer, &nLongueur, &stRes)) {
    case CDataCompressor::RES_OK:
        return nLongueur;
    case CDataCompressor::RES_TROP_PETIT:
        return nCapacite - 1;
    default:
        pszBuffer[0] = 0;  // a text that could not be unpacked is not shown
        return 0;
    }
}

bool KVM_bLoadString(unsigned int nNumero, CTString* psTexte) {
    return psTexte && bDemandeKVM(nNumero, psTexte);
}

bool KVM_bLoadString(unsigned int nNumero, CXYString<wchar_t>* psTexte) {
    if (!psTexte) return false;
    CTString s;
    if (!bDemandeKVM(nNumero, &s)) return false;
    Rend(psTexte, s);
    return true;
}

bool DLLRES_bLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CTString* psTexte, int nLangue) {
    return bLoadString(pstInfo, nNumero, psTexte, nLangue);
}

bool DLLRES_bLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CXYString<wchar_t>* psTexte,
                        int nLangue) {
    return bLoadString(pstInfo, nNumero, psTexte, nLangue);
}

int DLLRES_nGetUtilisation(const _stMyModuleInfo* pstInfo, unsigned int nNumero) {
    STRessourceModule stRes;
    if (!bTrouve(pstInfo, nNumero, 0, stRes)) return -1;
    return stRes.nUtilisation;
}

// ---- Formatting ---------------------------------------------------------------

unsigned int DLLRES_dwFormatMessage(const wchar_t* pszFormat, wchar_t** ppszOut, va_list* pArgs) {
    if (!ppszOut) return 0;
    return nFormate(pszFormat, ppszOut, pArgs);
}

unsigned int DLLRES_dwFormatMessage(const wchar_t* pszFormat, CTString* psOut, va_list* pArgs) {
    return nFormateDans(pszFormat, psOut, pArgs);
}

unsigned int DLLRES_dwFormatMessage(const wchar_t* pszFormat, CXYString<wchar_t>* psOut, va_list* pArgs) {
    return nFormateDans(pszFormat, psOut, pArgs);
}

int DLLRES_nFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, wchar_t** ppszOut,
                              va_list* pArgs) {
    if (!ppszOut) return 0;
    *ppszOut = nullptr;
    CTString sFormat;
    if (!bChargeFormat(pstInfo, nNumero, -1, &sFormat)) return 0;
    return static_cast<int>(nFormate(sFormat.pszGet(), ppszOut, pArgs));
}

int DLLRES_nFormatMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumero, wchar_t** ppszOut, ...) {
    va_list args;
    va_start(args, ppszOut);
    const int n = DLLRES_nFormatMessageList(pstInfo, nNumero, ppszOut, &args);
    va_end(args);
    return n;
}

bool DLLRES_bFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CTString* psTexte,
                               va_list* pArgs) {
    return bFormatMessageList(pstInfo, nNumero, -1, psTexte, pArgs);
}

bool DLLRES_bFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CXYString<wchar_t>* psTexte,
                               va_list* pArgs) {
    return bFormatMessageList(pstInfo, nNumero, -1, psTexte, pArgs);
}

bool DLLRES_bFormatMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CTString* psTexte, ...) {
    va_list args;
    va_start(args, psTexte);
    const bool b = bFormatMessageList(pstInfo, nNumero, -1, psTexte, &args);
    va_end(args);
    return b;
}

bool DLLRES_bFormatMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CXYString<wchar_t>* psTexte, ...) {
    va_list args;
    va_start(args, psTexte);
    const bool b = bFormatMessageList(pstInfo, nNumero, -1, psTexte, &args);
    va_end(args);
    return b;
}

bool __bLoadStringSingulierPluriel(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero, CTString* psTexte) {
    if (!psTexte || n < 0) return false;
    CTString s;
    if (!bChargeFormat(pstInfo, nNumero, n, &s)) return false;
    psTexte->Transfert(s);
    return true;
}

bool DLLRES_bFormatMessageSingulierPlurielList(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                               CTString* psTexte, va_list* pArgs) {
    return n >= 0 && bFormatMessageList(pstInfo, nNumero, n, psTexte, pArgs);
}

bool DLLRES_bFormatMessageSingulierPlurielList(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                               CXYString<wchar_t>* psTexte, va_list* pArgs) {
    return n >= 0 && bFormatMessageList(pstInfo, nNumero, n, psTexte, pArgs);
}

bool DLLRES_bFormatMessageSingulierPluriel(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                           CTString* psTexte, ...) {
    va_list args;
    va_start(args, psTexte);
    const bool b = DLLRES_bFormatMessageSingulierPlurielList(pstInfo, n, nNumero, psTexte, &args);
    va_end(args);
    return b;
}

bool DLLRES_bFormatMessageSingulierPluriel(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                           CXYString<wchar_t>* psTexte, ...) {
    va_list args;
    va_start(args, psTexte);
    const bool b = DLLRES_bFormatMessageSingulierPlurielList(pstInfo, n, nNumero, psTexte, &args);
    va_end(args);
    return b;
}

// ---- Component commands -----------------------------------------------------

int KLL_nCommandeComposante(int nType, intptr_t nArgument) {
    switch (nType) {
    case COMMANDE_SET_LOADSTRINGKVM:
        DLLRES_SetLoadStringKVM(reinterpret_cast<PFN_LOADSTRINGKVM>(nArgument));
        return 1;
    case COMMANDE_LOADSTRING: {
        auto* pst = reinterpret_cast<STCommandeLoadString*>(nArgument);
        if (!pst || pst->nTaille < sizeof(STCommandeLoadString)) return 0;
        const int n = DLLRES_nLoadString(KLL_pstGetMyModuleInfo(), pst->nNumero, pst->pszBuffer, pst->nCapacite, 0);
        pst->nResultat = n;
        return n;
    }
    case COMMANDE_UTILISATION:
        return DLLRES_nGetUtilisation(KLL_pstGetMyModuleInfo(), static_cast<unsigned int>(nArgument));
    default:
        return 0;
    }
}

int DLLRES_bForceInitRessource(PFN_COMMANDECOMPOSANTE pfnCommande) {
    if (!pfnCommande) return 0;
    STCommandeLoadString st{sizeof(STCommandeLoadString), 0, nullptr, 0, 0};
    pfnCommande(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&st));
    return 1;
}

// ---- Embedded resources -------------------------------------------------------

const void* KLL_pLoadResourceModule(const _stMyModuleInfo* pstInfo, int nType, const wchar_t* pszNom,
                                    int* pnTaille) {
    // A module whose policy offers no embedded resources answers null to all.
    if (!KV_stGetPolitiqueModule().bRessourcesExportees) return nullptr;
    if (!pstInfo) pstInfo = KLL_pstGetMyModuleInfo();
    if (!pstInfo || !pstInfo->pstRessource || !pszNom) return nullptr;
    for (int32_t i = 0; i < pstInfo->nNbRessource; ++i) {
        const STRessourceEmbarquee& st = pstInfo->pstRessource[i];
        if (st.nType == nType && st.pszNom && std::wcscmp(st.pszNom, pszNom) == 0) {
            if (pnTaille) *pnTaille = st.nTaille;
            return st.pData;
        }
    }
    return nullptr;
}

const void* DLLRES_pLoadResource(const _stMyModuleInfo* pstInfo, void* hLibrary, int nType, const wchar_t* pszNom,
                                 int* pnTaille) {
    // A null handle would make dlsym search the whole process.
    if (!hLibrary) return nullptr;
    using PFN = const void* (*)(const _stMyModuleInfo*, int, const wchar_t*, int*);
    auto pfn = reinterpret_cast<PFN>(dlsym(hLibrary, "DLLRES_pLoadResourceModule"));
    if (!pfn) return nullptr;
    return pfn(pstInfo, nType, pszNom, pnTaille);
}
