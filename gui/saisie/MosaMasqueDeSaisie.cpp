// The language's input mask object: its procedures, copy and reset, and
// the calls of the application's procedures through the virtual machine.
#include "gui/saisie/MosaMasqueDeSaisie.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/text/CodePage.h"
#include "base/text/STOCAW.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

ITypeDescription* CMosaMasqueDeSaisie::ms_piType = nullptr;

namespace {

constexpr int CAR_RETOUR_ARRIERE = 8;

// The 8-bit string types a procedure may declare for a text parameter.
bool bEstTypeChaineAnsi(int nType) {
    switch (nType) {
        case 0x11: case 0x12: case 0x13: case 0x15: case 0x16: case 0x17: case 0x80: case 0x81: case 0x86:
            return true;
        default:
            return false;
    }
}

// The module's 8-bit code page (its locale's).
STOCAW stOptionsAnsi() {
    STOCAW st;
    st.nCodePage = static_cast<uint32_t>(STR_nGetCurrentCodePage());
    return st;
}

// A wide text in the module's 8-bit code page.
std::string sVersAnsi(const wchar_t* psz) {
    if (psz == nullptr || *psz == 0) return std::string();
    const unsigned nCodePage = stOptionsAnsi().nCodePage;
    const int n = WideCharToMultiByte(nCodePage, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::vector<char> tampon(static_cast<size_t>(n) + 1, 0);
    WideCharToMultiByte(nCodePage, 0, psz, -1, tampon.data(), n, nullptr, nullptr);
    return std::string(tampon.data());
}

// A value's text, 8-bit texts read in the module's code page; "" for a
// value without text.
void TexteDeValeur(const CAny& clValeur, CTString& sTexte) {
    CAny clTravail(clValeur);
    const STOCAW stOptions = stOptionsAnsi();
    const wchar_t* psz = nullptr;
    if (clTravail.nGetTypeCode() == ANYTYPE_VIDE || clTravail.bIsNull() ||
        clTravail.__nCastTo(ANYTYPE_KLPSTRW, &stOptions, 0) != 0 || clTravail.nGetPCWSTR(&psz) != 0)
        psz = nullptr;
    sTexte.Set(psz != nullptr ? psz : L"");
}

// A text value for a by-reference parameter: a wide string (type 16),
// converted to the parameter's declared 8-bit type when it has one.
void ValeurTexteParametre(const wchar_t* psz, int nTypeDeclare, CAny& clValeur) {
    clValeur.SetPSTRX(psz != nullptr ? psz : L"");
    clValeur.__nCastTo(ANYTYPE_KLDSTRW, nullptr, 0);
    if (bEstTypeChaineAnsi(nTypeDeclare)) {
        const STOCAW stOptions = stOptionsAnsi();
        clValeur.__nCastTo(static_cast<uint16_t>(nTypeDeclare), &stOptions, 0);
    }
}

// Positions within a text of nLongueur characters, start first.
void BornePositions(long long nLongueur, long long& nDebut, long long& nFin) {
    nDebut = std::clamp(nDebut, 0LL, nLongueur);
    nFin = std::clamp(nFin, 0LL, nLongueur);
    if (nDebut > nFin) std::swap(nDebut, nFin);
}

// The mask object held while its procedures run: the application's code
// may let go of it (a new mask for the control) before the call returns.
class CTenuMasque {
public:
    explicit CTenuMasque(CObjetComposante* pcl) : m_pcl(pcl) { m_pcl->vAddRef(); }
    ~CTenuMasque() { m_pcl->vRelease(); }
    CTenuMasque(const CTenuMasque&) = delete;
    CTenuMasque& operator=(const CTenuMasque&) = delete;

private:
    CObjetComposante* m_pcl;
};

// One call of an application procedure: the call context of the virtual
// machine, with the object the procedure runs for, from construction to
// destruction. Errors of the call are handed to the virtual machine. The
// procedure is held for the call: its code may replace it in the object.
class CAppelProcedure {
public:
    CAppelProcedure(IAppelMethode* piProcedure, CObjetAPCode* pclAppelant) : m_piProcedure(piProcedure) {
        if (m_piProcedure == nullptr) return;
        m_piProcedure->nAddRef();
        CXErrorModule clErreur;
        m_piVM = m_piProcedure->piGetVMPourAppel(&clErreur);
        if (m_piVM == nullptr) return;
        _SetCalllingObject(pclAppelant);
    }
    ~CAppelProcedure() {
        if (m_piInterfaceAppelant != nullptr) static_cast<CIObjetAPCodeOBJ*>(m_piInterfaceAppelant)->vRelease();
        if (m_piVM != nullptr) m_piVM->LibereVMPourAppel();
        if (m_piProcedure != nullptr) m_piProcedure->nRelease();
    }
    CAppelProcedure(const CAppelProcedure&) = delete;
    CAppelProcedure& operator=(const CAppelProcedure&) = delete;

    bool bContexte() const { return m_piVM != nullptr; }
    int nTypeParametre(int n) const { return m_piProcedure->nGetTypeParametre(n); }
    void SetResultat(CAny* pclResultat) { m_piVM->SetResultatAppel(pclResultat); }

    // A text by value: 8 bits when the parameter is declared so.
    void EmpileTexte(int nParametre, const wchar_t* psz) {
        if (!m_bEmpileOk) return;
        if (bEstTypeChaineAnsi(nTypeParametre(nParametre))) {
            const std::string s = sVersAnsi(psz);
            _Compte(m_piVM->bEmpileChaineA(s.c_str(), &m_clErreur));
        } else {
            _Compte(m_piVM->bEmpileChaine(psz != nullptr ? psz : L"", &m_clErreur));
        }
    }
    void EmpileEntier(int n) {
        if (m_bEmpileOk) _Compte(m_piVM->bEmpileEntier(n, &m_clErreur));
    }
    void EmpileReference(CAny& clValeur, int* pbAffecte) {
        if (m_bEmpileOk) _Compte(m_piVM->bEmpileReference(&clValeur, pbAffecte, &m_clErreur));
    }

    // Calls the procedure with the parameters pushed; false when a push or
    // the call failed, the error then handed to the virtual machine.
    bool bAppelle() {
        bool bOk = m_bEmpileOk;
        if (bOk) {
            bOk = m_piProcedure->bAppelle(m_nNbParametre, &m_clErreur) != 0;
        } else if (m_nNbParametre > 0) {
            m_piVM->DepileParametres(m_nNbParametre);
        }
        m_nNbParametre = 0;
        if (!bOk) m_piVM->nAfficheErreurExecution(&m_clErreur, 0);
        return bOk;
    }

private:
    void _Compte(int bOk) {
        if (bOk != 0) ++m_nNbParametre;
        else m_bEmpileOk = false;
    }
    // The caller's interface to the call context as the object the
    // procedure runs for; held until the call is over.
    void _SetCalllingObject(CObjetAPCode* pclAppelant) {
        if (dynamic_cast<CObjetAPCodeOBJ*>(pclAppelant) == nullptr) return;
        m_piInterfaceAppelant = pclAppelant->PIGetInterface();
        if (m_piInterfaceAppelant == nullptr) return;
        auto* piObjet = dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(m_piInterfaceAppelant));
        m_piVM->bSetCallingObject(piObjet, &m_clErreur);
    }

    IAppelMethode* m_piProcedure;
    IVM* m_piVM = nullptr;
    void* m_piInterfaceAppelant = nullptr;
    _CXErrorModule<1> m_clErreur;
    int m_nNbParametre = 0;
    bool m_bEmpileOk = true;
};

}  // namespace

// ---------------------------------------------------------------------------
// Object, copy and reset

CMosaMasqueDeSaisie* CMosaMasqueDeSaisie::s_pclCreeObjet(CCtxInfo*, CXError*) { return new CMosaMasqueDeSaisie(); }

void CMosaMasqueDeSaisie::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    // The source's class is checked here: the type description may not be
    // registered yet.
    if (auto* pclSource = dynamic_cast<CMosaMasqueDeSaisie*>(piSource)) CopieObjet(pclCtx, pclErreur, pclSource);
}

void CMosaMasqueDeSaisie::CopieObjet(CCtxInfo*, CXError*, const CMosaMasqueDeSaisie* pclSource) {
    if (pclSource == nullptr || pclSource == this) return;
    m_piFormateEnSaisie.Set(pclSource->m_piFormateEnSaisie.get());
    m_piFormateEnEntree.Set(pclSource->m_piFormateEnEntree.get());
    m_piFormateEnSortie.Set(pclSource->m_piFormateEnSortie.get());
    m_piValideEnSaisie.Set(pclSource->m_piValideEnSaisie.get());
    m_piValideEnSortie.Set(pclSource->m_piValideEnSortie.get());
}

void CMosaMasqueDeSaisie::RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }

void CMosaMasqueDeSaisie::_RAZ() {
    m_piFormateEnSaisie.Set(nullptr);
    m_piFormateEnEntree.Set(nullptr);
    m_piFormateEnSortie.Set(nullptr);
    m_piValideEnSaisie.Set(nullptr);
    m_piValideEnSortie.Set(nullptr);
}

void CMosaMasqueDeSaisie::SetformateEnSaisie(CCtxInfo*, CXError*, IAppelMethode* pi) { m_piFormateEnSaisie.Set(pi); }
void CMosaMasqueDeSaisie::SetformateEnEntree(CCtxInfo*, CXError*, IAppelMethode* pi) { m_piFormateEnEntree.Set(pi); }
void CMosaMasqueDeSaisie::SetformateEnSortie(CCtxInfo*, CXError*, IAppelMethode* pi) { m_piFormateEnSortie.Set(pi); }
void CMosaMasqueDeSaisie::SetvalideEnSaisie(CCtxInfo*, CXError*, IAppelMethode* pi) { m_piValideEnSaisie.Set(pi); }
void CMosaMasqueDeSaisie::SetvalideEnSortie(CCtxInfo*, CXError*, IAppelMethode* pi) { m_piValideEnSortie.Set(pi); }

// ---------------------------------------------------------------------------
// The mask

bool CMosaMasqueDeSaisie::bEstVide() const {
    return !m_piFormateEnSaisie && !m_piFormateEnEntree && !m_piFormateEnSortie && !m_piValideEnSaisie &&
           !m_piValideEnSortie;
}

bool CMosaMasqueDeSaisie::vbControleSaisieContinu() const {
    return static_cast<bool>(m_piFormateEnSaisie) || static_cast<bool>(m_piValideEnSaisie);
}

void CMosaMasqueDeSaisie::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode*) const {
    if (psSortie != nullptr) psSortie->Set(pszValeur != nullptr ? pszValeur : L"");
}

void CMosaMasqueDeSaisie::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    Formate(pszValeur, psSortie, nullptr);
}

void CMosaMasqueDeSaisie::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) {
    Formate(pszTexte, psSortie, nullptr);
}

void CMosaMasqueDeSaisie::_MajTexteEtSelectionSelonChar(CTString& sTexte, unsigned& nDebut, unsigned& nFin,
                                                         int nCaractere) {
    std::wstring s(sTexte.pszGet() != nullptr ? sTexte.pszGet() : L"");
    long long d = nDebut, f = nFin;
    BornePositions(static_cast<long long>(s.size()), d, f);
    if (d < f) s.erase(static_cast<size_t>(d), static_cast<size_t>(f - d));
    if (nCaractere == CAR_RETOUR_ARRIERE) {
        if (d > 0) {
            --d;
            s.erase(static_cast<size_t>(d), 1);
        }
    } else {
        s.insert(static_cast<size_t>(d), 1, static_cast<wchar_t>(nCaractere));
        ++d;
    }
    sTexte.Set(s.c_str());
    nDebut = nFin = static_cast<unsigned>(d);
}

bool CMosaMasqueDeSaisie::vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel,
                                          CTString* psTexte, int* pbGere, CObjetAPCode* pclAppelant) {
    if (pbGere != nullptr) *pbGere = 0;
    if (!m_piValideEnSaisie && !m_piFormateEnSaisie) return true;
    if (pnCaractere == nullptr || pnDebutSel == nullptr || pnFinSel == nullptr || psTexte == nullptr) return true;
    const CTenuMasque clTenu(this);

    // The positions come from the holder: kept within the text.
    const wchar_t* pszCourant = psTexte->pszGet() != nullptr ? psTexte->pszGet() : L"";
    long long nDebut = *pnDebutSel, nFin = *pnFinSel;
    BornePositions(psTexte->nTaille(), nDebut, nFin);

    CTString sFutur(pszCourant);
    unsigned nDebutFutur = static_cast<unsigned>(nDebut), nFinFutur = static_cast<unsigned>(nFin);
    _MajTexteEtSelectionSelonChar(sFutur, nDebutFutur, nFinFutur, *pnCaractere);

    if (m_piValideEnSaisie && !_bAppelXIMethode_P1Str(m_piValideEnSaisie.get(), pclAppelant, sFutur.pszGet()))
        return false;
    if (!m_piFormateEnSaisie) return true;
    CAppelProcedure clAppel(m_piFormateEnSaisie.get(), pclAppelant);
    if (!clAppel.bContexte()) return true;

    // The current text and selection by value, the would-be ones by
    // reference, positions from 1.
    CAny clTexte, clDebut, clFin;
    ValeurTexteParametre(sFutur.pszGet(), clAppel.nTypeParametre(3), clTexte);
    SetCAnyEntier(&clDebut, static_cast<int32_t>(nDebutFutur) + 1);
    SetCAnyEntier(&clFin, static_cast<int32_t>(nFinFutur) + 1);
    int bTexteAffecte = 0, bDebutAffecte = 0, bFinAffecte = 0;
    clAppel.EmpileTexte(0, pszCourant);
    clAppel.EmpileEntier(static_cast<int>(nDebut) + 1);
    clAppel.EmpileEntier(static_cast<int>(nFin) + 1);
    clAppel.EmpileReference(clTexte, &bTexteAffecte);
    clAppel.EmpileReference(clDebut, &bDebutAffecte);
    clAppel.EmpileReference(clFin, &bFinAffecte);
    if (!clAppel.bAppelle()) return false;
    if (bTexteAffecte == 0 && bDebutAffecte == 0 && bFinAffecte == 0) return true;

    // The procedure's positions are application data: kept within its text.
    if (pbGere != nullptr) *pbGere = 1;
    TexteDeValeur(clTexte, *psTexte);
    long long nNouveauDebut = static_cast<long long>(nGetINTFromCAnyValDefaut(clDebut, 1)) - 1;
    long long nNouvelleFin = static_cast<long long>(nGetINTFromCAnyValDefaut(clFin, 1)) - 1;
    BornePositions(psTexte->nTaille(), nNouveauDebut, nNouvelleFin);
    *pnDebutSel = static_cast<unsigned>(nNouveauDebut);
    *pnFinSel = static_cast<unsigned>(nNouvelleFin);
    return true;
}

bool CMosaMasqueDeSaisie::bFormateEnEntree(const wchar_t* pszTexte, CObjetAPCode* pclAppelant, CTString* psSortie) {
    return _bFormateInOut(m_piFormateEnEntree.get(), pszTexte, pclAppelant, psSortie);
}

bool CMosaMasqueDeSaisie::bFormateEnSortie(const wchar_t* pszTexte, CObjetAPCode* pclAppelant, CTString* psSortie) {
    return _bFormateInOut(m_piFormateEnSortie.get(), pszTexte, pclAppelant, psSortie);
}

bool CMosaMasqueDeSaisie::_bFormateInOut(IAppelMethode* piProcedure, const wchar_t* pszTexte,
                                         CObjetAPCode* pclAppelant, CTString* psSortie) {
    if (piProcedure == nullptr) return false;
    const CTenuMasque clTenu(this);
    CTString sTexte(pszTexte);
    int bModifie = 0;
    _AppelXIMethode_P1StrInOut(piProcedure, pclAppelant, sTexte, &bModifie);
    if (bModifie == 0) return false;
    if (psSortie != nullptr) psSortie->Set(sTexte.pszGet());
    return true;
}

bool CMosaMasqueDeSaisie::bValideEnSortie(const wchar_t* pszTexte, CObjetAPCode* pclAppelant) {
    if (!m_piValideEnSortie) return true;
    const CTenuMasque clTenu(this);
    return _bAppelXIMethode_P1Str(m_piValideEnSortie.get(), pclAppelant, pszTexte);
}

// ---------------------------------------------------------------------------
// Calls of the procedures

bool CMosaMasqueDeSaisie::_bAppelXIMethode_P1Str(IAppelMethode* piProcedure, CObjetAPCode* pclAppelant,
                                                  const wchar_t* pszTexte) {
    CAppelProcedure clAppel(piProcedure, pclAppelant);
    if (!clAppel.bContexte()) return true;
    CAny clResultat;
    clAppel.SetResultat(&clResultat);
    clAppel.EmpileTexte(0, pszTexte);
    if (!clAppel.bAppelle()) return false;
    return bGetBOOLFromCAny(clResultat);
}

void CMosaMasqueDeSaisie::_AppelXIMethode_P1StrInOut(IAppelMethode* piProcedure, CObjetAPCode* pclAppelant,
                                                      CTString& sTexte, int* pbModifie) {
    CAppelProcedure clAppel(piProcedure, pclAppelant);
    if (!clAppel.bContexte()) return;
    CAny clValeur;
    ValeurTexteParametre(sTexte.pszGet(), clAppel.nTypeParametre(0), clValeur);
    int bAffecte = 0;
    if (pbModifie != nullptr) *pbModifie = 0;
    clAppel.EmpileReference(clValeur, &bAffecte);
    if (!clAppel.bAppelle() || bAffecte == 0) return;
    if (pbModifie != nullptr) *pbModifie = 1;
    TexteDeValeur(clValeur, sTexte);
}
