// The numbered language functions, the property readers and writers of named
// elements and the control-state helpers of the external-language wrapper.
// Each pushes its arguments in the order of its row and makes one call; the
// functions with a result read it from the call context whatever the call's
// code was.
#include "base/vmlink/LangageExterneFonctions.h"

#include <cwchar>

namespace kvle {

namespace {

constexpr int KLE_NON_LIE = 9;  // the entry point is not bound
constexpr int KLE_NOMBRE_INVALIDE = 2;  // a negative argument count: nothing is called

// Largest text of an address written with "%p".
constexpr size_t KLE_TAILLE_PTR = 16;

}  // namespace

void CRegistrePTR::Note(const void* p) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    ++m_adresses[p];
}

bool CRegistrePTR::bConnu(const void* p) const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_adresses.count(p) != 0;
}

// ---- Pushing and calling ----

int nEmpileTexte(const CPorteKLE& p, const wchar_t* psz) {
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, psz ? psz : L"", KLE_TEXTE) : KLE_NON_LIE;
}
int nEmpileTexteA(const CPorteKLE& p, const char* psz) {
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, psz ? psz : "", KLE_TEXTEA) : KLE_NON_LIE;
}
int nEmpileEntier(const CPorteKLE& p, int32_t n) {
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, &n, KLE_ENTIER) : KLE_NON_LIE;
}
int nEmpileEntier64(const CPorteKLE& p, int64_t n) {
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, &n, KLE_ENTIER64) : KLE_NON_LIE;
}
int nEmpileReel(const CPorteKLE& p, double d) {
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, &d, KLE_REEL) : KLE_NON_LIE;
}
int nEmpileBooleen(const CPorteKLE& p, bool b) {
    int32_t n = b ? 1 : 0;  // booleans travel as 32-bit values
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, &n, KLE_BOOLEEN) : KLE_NON_LIE;
}
int nEmpileAny(const CPorteKLE& p, const void* pAny) {
    return p.pfnEmpile ? p.pfnEmpile(p.pCtx, pAny, KLE_ANY) : KLE_NON_LIE;
}
int nEmpileBuffer(const CPorteKLE& p, const void* pData, uint32_t nLongueur) {
    return p.pfnEmpileEx ? p.pfnEmpileEx(p.pCtx, pData, nLongueur, KLE_BUFFER) : KLE_NON_LIE;
}
int nAppelle(const CPorteKLE& p, int nComposante, int nFonction, int nSyntaxe, int nArguments) {
    return p.pfnAppelle ? p.pfnAppelle(p.pCtx, nComposante, nFonction, nSyntaxe, nArguments) : KLE_NON_LIE;
}

// ---- Return value ----

int i32Valeur(const CPorteKLE& p) { return p.pfnValeurEntier ? p.pfnValeurEntier(p.pCtx) : 0; }
int64_t i64Valeur(const CPorteKLE& p) { return p.pfnValeurEntier64 ? p.pfnValeurEntier64(p.pCtx) : 0; }
double dValeur(const CPorteKLE& p) { return p.pfnValeurReel ? p.pfnValeurReel(p.pCtx) : 0; }
bool bValeur(const CPorteKLE& p) { return p.pfnValeurBooleen ? p.pfnValeurBooleen(p.pCtx) : false; }
std::wstring sValeur(const CPorteKLE& p) {
    if (!p.pfnValeurTexte || (p.pfnValeurEstTexte && !p.pfnValeurEstTexte(p.pCtx))) return {};
    const wchar_t* psz = p.pfnValeurTexte(p.pCtx);
    return psz ? std::wstring(psz) : std::wstring();
}

std::shared_ptr<const std::wstring> KVGetValeurRetourWString(const CPorteKLE& p) {
    if (!p.pfnLongueur || !p.pfnValeurTexte || p.pfnLongueur(p.pCtx) == 0) return std::make_shared<std::wstring>();
    const wchar_t* psz = p.pfnValeurTexte(p.pCtx);
    return std::make_shared<std::wstring>(psz ? psz : L"");
}
std::shared_ptr<const std::wstring> KVGetValeurRetourMultiWString(const CPorteKLE& p, int nIndice) {
    if (!p.pfnLongueurMulti || !p.pfnTexteMulti || p.pfnLongueurMulti(p.pCtx, nIndice) == 0)
        return std::make_shared<std::wstring>();
    const wchar_t* psz = p.pfnTexteMulti(p.pCtx, nIndice);
    return std::make_shared<std::wstring>(psz ? psz : L"");
}
std::shared_ptr<const std::vector<uint8_t>> KVGetValeurRetourBinaire(const CPorteKLE& p) {
    const uint32_t n = p.pfnLongueur ? p.pfnLongueur(p.pCtx) : 0;
    const uint8_t* pby = (n && p.pfnOctets) ? p.pfnOctets(p.pCtx) : nullptr;
    if (!pby) return std::make_shared<std::vector<uint8_t>>();
    return std::make_shared<std::vector<uint8_t>>(pby, pby + n);
}
std::shared_ptr<const std::vector<uint8_t>> KVGetValeurRetourMultiBinaire(const CPorteKLE& p, int nIndice) {
    const uint32_t n = p.pfnLongueurMulti ? p.pfnLongueurMulti(p.pCtx, nIndice) : 0;
    const uint8_t* pby = (n && p.pfnOctetsMulti) ? p.pfnOctetsMulti(p.pCtx, nIndice) : nullptr;
    if (!pby) return std::make_shared<std::vector<uint8_t>>();
    return std::make_shared<std::vector<uint8_t>>(pby, pby + n);
}

namespace {

// One wide-text argument and a call; the call code.
int nTexte(const CPorteKLE& p, const wchar_t* psz, int c, int f, int s) {
    nEmpileTexte(p, psz);
    return nAppelle(p, c, f, s, 1);
}
int nTexteTexte(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int c, int f, int s) {
    nEmpileTexte(p, a);
    nEmpileTexte(p, b);
    return nAppelle(p, c, f, s, 2);
}
int nTexteEntier(const CPorteKLE& p, const wchar_t* a, int n, int c, int f, int s) {
    nEmpileTexte(p, a);
    nEmpileEntier(p, n);
    return nAppelle(p, c, f, s, 2);
}

int nEcrit(const CPorteKLE& p, const wchar_t* pszNom, int nPropriete) {
    return p.pfnEcritPropElem ? p.pfnEcritPropElem(p.pCtx, pszNom ? pszNom : L"", nPropriete) : KLE_NON_LIE;
}
int nEcritInd(const CPorteKLE& p, const wchar_t* pszNom, int nPropriete, int nIndice) {
    return p.pfnEcritPropElemInd ? p.pfnEcritPropElemInd(p.pCtx, pszNom ? pszNom : L"", nPropriete, nIndice)
                                 : KLE_NON_LIE;
}
int nLit(const CPorteKLE& p, const wchar_t* pszNom, int nPropriete) {
    return p.pfnLitPropElem ? p.pfnLitPropElem(p.pCtx, pszNom ? pszNom : L"", nPropriete) : KLE_NON_LIE;
}
int nLitInd(const CPorteKLE& p, const wchar_t* pszNom, int nPropriete, int nIndice) {
    return p.pfnLitPropElemInd ? p.pfnLitPropElemInd(p.pCtx, pszNom ? pszNom : L"", nPropriete, nIndice)
                               : KLE_NON_LIE;
}
int nEcritEtat(const CPorteKLE& p, const wchar_t* pszNom, int nEtat) {
    nEmpileEntier(p, nEtat);
    return nEcrit(p, pszNom, KLE_PROP_ETAT);
}
int nLitEtat(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_ETAT);
    return i32Valeur(p);
}

// An address from its "%p" text: null unless this context handed it out.
void* pDecode(const CPorteKLE& p, const std::wstring& s) {
    if (s.empty() || s.size() > KLE_TAILLE_PTR) return nullptr;
    void* pAdresse = nullptr;
    wchar_t cReste = 0;
    if (std::swscanf(s.c_str(), L"%p%lc", &pAdresse, &cReste) != 1) return nullptr;
    if (!pAdresse || !p.pRegistre || !p.pRegistre->bConnu(pAdresse)) return nullptr;
    return pAdresse;
}

}  // namespace

// ---- Code and procedures ----

int ExecuteKL(const CPorteKLE& p, const wchar_t* pszCode, int n) {
    return nTexteEntier(p, pszCode, n == -1 ? 10 : n, 0, 0, 0);
}
int AvantAppelProcedure(const CPorteKLE& p, const wchar_t* pszNom) {
    nEmpileTexte(p, pszNom);
    return nEmpileEntier(p, 10);
}
int nAppelProcedure(const CPorteKLE& p, int nArguments) {
    if (nArguments < 0 || nArguments > 0x7FFFFFFF - 2) return KLE_NOMBRE_INVALIDE;
    return nAppelle(p, 0, 0, 0, nArguments + 2);
}
int AppelProcedureEx(const CPorteKLE& p, int nArguments, int nOptions) {
    if (nArguments < 0 || nArguments > 0x7FFFFFFF - 2) return KLE_NOMBRE_INVALIDE;
    if (!p.pfnAppelleEx) return KLE_NON_LIE;
    return p.pfnAppelleEx(p.pCtx, 0, 0, 0, nArguments + 2, nOptions);
}
int AppelProcedure(const CPorteKLE& p, const wchar_t* pszNom) {
    AvantAppelProcedure(p, pszNom);
    return nAppelle(p, 0, 0, 0, 2);
}

// ---- Writers ----

int Affiche(const CPorteKLE& p, const wchar_t* pszNom, const wchar_t* pszValeur) {
    nEmpileTexte(p, pszValeur);
    return nEcrit(p, pszNom, KLE_PROP_VALEUR);
}
int Affiche(const CPorteKLE& p, const wchar_t* pszNom, int nValeur) {
    nEmpileEntier(p, nValeur);
    return nEcrit(p, pszNom, KLE_PROP_VALEUR);
}
int Affichei64(const CPorteKLE& p, const wchar_t* pszNom, int64_t nValeur) {
    nEmpileEntier64(p, nValeur);
    return nEcrit(p, pszNom, KLE_PROP_VALEUR);
}
int AfficheDouble(const CPorteKLE& p, const wchar_t* pszNom, double dValeur) {
    nEmpileReel(p, dValeur);
    return nEcrit(p, pszNom, KLE_PROP_VALEUR);
}
int Affichei3264(const CPorteKLE& p, const wchar_t* pszNom, int64_t nValeur) {
    return Affichei64(p, pszNom, nValeur);
}
int Affiche(const CPorteKLE& p, const wchar_t* pszNom, double dValeur) { return AfficheDouble(p, pszNom, dValeur); }
int AfficheBuffer(const CPorteKLE& p, const wchar_t* pszNom, const void* pData, uint32_t nLongueur) {
    nEmpileBuffer(p, pData, nLongueur);
    return nEcrit(p, pszNom, KLE_PROP_VALEUR);
}
int AfficheImage(const CPorteKLE& p, const wchar_t* pszNom, const uint8_t* pbyImage, uint32_t nLongueur) {
    return AfficheBuffer(p, pszNom, pbyImage, nLongueur);
}
int AfficheAny(const CPorteKLE& p, const wchar_t* pszNom, const void* pAny) {
    nEmpileAny(p, pAny);
    return nEcrit(p, pszNom, KLE_PROP_VALEUR);
}
int AfficheSousElement(const CPorteKLE& p, const wchar_t* pszNom, int nIndice, const wchar_t* pszSousElement,
                       int nValeur) {
    nEmpileEntier(p, nValeur);
    return p.pfnEcritPropSousElem
               ? p.pfnEcritPropSousElem(p.pCtx, pszNom ? pszNom : L"", nIndice,
                                        pszSousElement ? pszSousElement : L"", KLE_PROP_VALEUR)
               : KLE_NON_LIE;
}
int AfficheImageMemo(const CPorteKLE& p, const wchar_t* pszNom, const wchar_t* pszValeur) {
    return Affiche(p, pszNom, pszValeur);
}
int AfficheImageMemo(const CPorteKLE& p, const wchar_t* pszNom, int nIndice, const wchar_t* pszValeur) {
    if (nIndice == -1) return Affiche(p, pszNom, pszValeur);
    nEmpileTexte(p, pszValeur);
    return nEcritInd(p, pszNom, KLE_PROP_VALEUR, nIndice);
}
int AfficheBooleen(const CPorteKLE& p, const wchar_t* pszNom, int nPropriete, bool b) {
    nEmpileBooleen(p, b);
    return nEcrit(p, pszNom, nPropriete);
}
int AffichePTR(const CPorteKLE& p, const wchar_t* pszNom, const void* pAdresse) {
    wchar_t sz[KLE_TAILLE_PTR + 1] = {};
    // An address whose text would not fit is written as the empty text (read
    // back as null), never as a cut one.
    if (std::swprintf(sz, KLE_TAILLE_PTR + 1, L"%p", pAdresse) < 0) sz[0] = L'\0';
    else if (p.pRegistre && pAdresse) p.pRegistre->Note(pAdresse);
    return Affiche(p, pszNom, sz);
}
int AfficheSousElement(const CPorteKLE& p, const wchar_t* pszNom, int nIndice, const wchar_t* pszSousElement,
                       const wchar_t* pszValeur) {
    nEmpileTexte(p, pszValeur);
    return p.pfnEcritPropSousElem
               ? p.pfnEcritPropSousElem(p.pCtx, pszNom ? pszNom : L"", nIndice,
                                        pszSousElement ? pszSousElement : L"", KLE_PROP_VALEUR)
               : KLE_NON_LIE;
}
int AfficheInterrupteur(const CPorteKLE& p, const wchar_t* pszNom, const bool* pbValeurs, int nNombre) {
    int nCode = 0;
    for (int i = 1; pbValeurs && i <= nNombre; ++i) {
        nEmpileBooleen(p, pbValeurs[i - 1]);
        nCode = nEcritInd(p, pszNom, KLE_PROP_VALEUR, i);
    }
    return nCode;
}

// ---- Readers ----

int32_t i32Recup(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_VALEUR);
    return i32Valeur(p);
}
int64_t i64Recup(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_VALEUR);
    return i64Valeur(p);
}
int64_t i3264Recup(const CPorteKLE& p, const wchar_t* pszNom) { return i64Recup(p, pszNom); }
double dRecup(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_VALEUR);
    return dValeur(p);
}
bool bRecup(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_VALEUR);
    return bValeur(p);
}
std::wstring szRecup(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_VALEUR);
    return sValeur(p);
}
void* pRecupPTR(const CPorteKLE& p, const wchar_t* pszNom) { return pDecode(p, szRecup(p, pszNom)); }
void RecupTexteLong(const CPorteKLE& p, const wchar_t* pszNom, wchar_t* pszDestination, size_t nTaille) {
    // Size 0 (or no destination): nothing is written, not even a terminator.
    if (!pszDestination || nTaille == 0) return;
    const std::wstring s = szRecup(p, pszNom);
    const size_t n = s.size() < nTaille - 1 ? s.size() : nTaille - 1;
    s.copy(pszDestination, n);
    pszDestination[n] = L'\0';
}
int RecupInterrupteur(const CPorteKLE& p, const wchar_t* pszNom, bool* pbValeurs, int nNombre) {
    int nCode = 0;
    for (int i = 1; pbValeurs && i <= nNombre; ++i) {
        nCode = nLitInd(p, pszNom, KLE_PROP_VALEUR, i);
        pbValeurs[i - 1] = bValeur(p);
    }
    return nCode;
}

// ---- Control state ----

int ChampGrise(const CPorteKLE& p, const wchar_t* pszNom) { return nEcritEtat(p, pszNom, KLE_ETAT_GRISE); }
int ChampActif(const CPorteKLE& p, const wchar_t* pszNom) { return nEcritEtat(p, pszNom, KLE_ETAT_ACTIF); }
int ChampInactif(const CPorteKLE& p, const wchar_t* pszNom) { return nEcritEtat(p, pszNom, KLE_ETAT_INACTIF); }
int SetChampActifGrise(const CPorteKLE& p, const wchar_t* pszNom, bool bActif) {
    return nEcritEtat(p, pszNom, bActif ? KLE_ETAT_ACTIF : KLE_ETAT_GRISE);
}
int SetChampActifInactif(const CPorteKLE& p, const wchar_t* pszNom, bool bActif) {
    return nEcritEtat(p, pszNom, bActif ? KLE_ETAT_ACTIF : KLE_ETAT_INACTIF);
}
int ChampChangeEtat(const CPorteKLE& p, const wchar_t* pszNom, int n) {
    return nEcritEtat(p, pszNom, n > 0 ? KLE_ETAT_ACTIF : n < 0 ? KLE_ETAT_INACTIF : KLE_ETAT_GRISE);
}
bool bChampGrise(const CPorteKLE& p, const wchar_t* pszNom) { return nLitEtat(p, pszNom) == KLE_ETAT_GRISE; }
bool bChampActif(const CPorteKLE& p, const wchar_t* pszNom) { return nLitEtat(p, pszNom) == KLE_ETAT_ACTIF; }
int ChampVisible(const CPorteKLE& p, const wchar_t* pszNom) { return AfficheBooleen(p, pszNom, KLE_PROP_VISIBLE, true); }
int ChampInvisible(const CPorteKLE& p, const wchar_t* pszNom) {
    return AfficheBooleen(p, pszNom, KLE_PROP_VISIBLE, false);
}
int SetChampVisible(const CPorteKLE& p, const wchar_t* pszNom, bool bVisible) {
    return AfficheBooleen(p, pszNom, KLE_PROP_VISIBLE, bVisible);
}
bool bChampVisible(const CPorteKLE& p, const wchar_t* pszNom) {
    nLit(p, pszNom, KLE_PROP_VISIBLE);
    return bValeur(p);
}

// ---- Language functions by number ----

int Info(const CPorteKLE& p, const wchar_t* t) { return nTexte(p, t, 1, 0, 0); }
int nOuvre(const CPorteKLE& p, const wchar_t* f, void* h) {
    if (p.pfnSetParent) p.pfnSetParent(p.pCtx, h);
    return nTexte(p, f, 1, 1, 0);
}
int Ferme(const CPorteKLE& p) { return nAppelle(p, 1, 2, 0, 0); }
int Ferme(const CPorteKLE& p, const wchar_t* f) { return nTexte(p, f, 1, 2, 1); }
int TableSupprime(const CPorteKLE& p, const wchar_t* t, int nLigne) {
    if (nLigne == -1) return nTexte(p, t, 1, 7, 0);
    return nTexteEntier(p, t, nLigne, 1, 7, 1);
}
int ListeAjoute(const CPorteKLE& p, const wchar_t* l, const wchar_t* t) { return nTexteTexte(p, l, t, 1, 8, 1); }
int nListeSelect(const CPorteKLE& p, const wchar_t* l, int n) {
    nTexteEntier(p, l, n, 1, 9, 1);
    return i32Valeur(p);
}
std::wstring szListeRecup(const CPorteKLE& p, const wchar_t* l, int* pnSelection) {
    nTexte(p, l, 1, 9, 0);
    const int nSelection = i32Valeur(p);
    if (pnSelection) *pnSelection = nSelection;
    if (nSelection == -1)
        nLit(p, l, KLE_PROP_LISTE);
    else
        nLitInd(p, l, KLE_PROP_LISTE, nSelection);
    return sValeur(p);
}
void* pListeRecupPTR(const CPorteKLE& p, const wchar_t* l, int* pnSelection) {
    return pDecode(p, szListeRecup(p, l, pnSelection));
}
int nOuvreFille(const CPorteKLE& p, const wchar_t* f, void* h) {
    if (p.pfnSetParent) p.pfnSetParent(p.pCtx, h);
    return nTexte(p, f, 1, 11, 0);
}
int ListeSupprimeTout(const CPorteKLE& p, const wchar_t* l) { return nTexte(p, l, 1, 15, 0); }
int ListeSupprimeTout(const CPorteKLE& p, const wchar_t* l, bool b) {
    nEmpileTexte(p, l);
    nEmpileBooleen(p, b);
    return nAppelle(p, 1, 15, 1, 2);
}
int ListeSelect(const CPorteKLE& p, const wchar_t* l, int n) { return nTexteEntier(p, l, n, 1, 16, 0); }
std::wstring FenEnCours(const CPorteKLE& p) {
    nAppelle(p, 1, 19, 0, 0);
    return sValeur(p);
}
int TableSupprimeTout(const CPorteKLE& p, const wchar_t* t) { return nTexte(p, t, 1, 21, 0); }
int nTableOccurrence(const CPorteKLE& p, const wchar_t* t) {
    nTexte(p, t, 1, 23, 0);
    return i32Valeur(p);
}
int nTableOccurrence(const CPorteKLE& p, const wchar_t* t, int n) {
    nTexteEntier(p, t, n, 1, 23, 1);
    return i32Valeur(p);
}
int Multitache(const CPorteKLE& p) { return nAppelle(p, 1, 29, 0, 0); }
int Multitache(const CPorteKLE& p, int n) {
    nEmpileEntier(p, n);
    return nAppelle(p, 1, 29, 1, 1);
}
int nTablePosition(const CPorteKLE& p, const wchar_t* t) {
    nTexte(p, t, 1, 79, 0);
    return i32Valeur(p);
}
int TablePosition(const CPorteKLE& p, const wchar_t* t, int n) { return nTexteEntier(p, t, n, 1, 79, 1); }
int FenTaille(const CPorteKLE& p, const wchar_t* f, int a, int b, int c, int d) {
    nEmpileTexte(p, f);
    nEmpileEntier(p, a);
    nEmpileEntier(p, b);
    nEmpileEntier(p, c);
    nEmpileEntier(p, d);
    return nAppelle(p, 1, 89, 1, 5);
}
int Sablier(const CPorteKLE& p, bool b) {
    nEmpileBooleen(p, b);
    return nAppelle(p, 1, 90, 1, 1);
}
int Erreur(const CPorteKLE& p, const wchar_t* t) { return nTexte(p, t, 1, 91, 0); }
int nListeCherche(const CPorteKLE& p, const wchar_t* l, const wchar_t* t, bool b) {
    nEmpileTexte(p, l);
    nEmpileTexte(p, t);
    nEmpileBooleen(p, b);
    nAppelle(p, 1, 93, 1, 3);
    return i32Valeur(p);
}
int nListeCherche(const CPorteKLE& p, const wchar_t* l, int n) {
    nTexteEntier(p, l, n, 1, 93, 0);
    return i32Valeur(p);
}
int nListeCherche(const CPorteKLE& p, const wchar_t* l, int64_t n) {
    nEmpileTexte(p, l);
    nEmpileEntier64(p, n);
    nAppelle(p, 1, 93, 0, 2);
    return i32Valeur(p);
}
int nDelaiAvantFermeture(const CPorteKLE& p, int n) {
    nEmpileEntier(p, n);
    nAppelle(p, 1, 199, 1, 1);
    return i32Valeur(p);
}
int nDelaiAvantFermeture(const CPorteKLE& p, const wchar_t* f, const wchar_t* c, int n) {
    nEmpileTexte(p, f);
    nEmpileTexte(p, c);
    nEmpileEntier(p, n);
    nAppelle(p, 1, 199, 3, 3);
    return i32Valeur(p);
}
int OuvrePopup(const CPorteKLE& p, const wchar_t* f) { return nTexte(p, f, 1, 237, 0); }
int OuvrePopupParam(const CPorteKLE& p, const wchar_t* f, int n) { return nTexteEntier(p, f, n, 1, 237, 0); }
int OuvrePopupParam(const CPorteKLE& p, const wchar_t* f, const wchar_t* t) { return nTexteTexte(p, f, t, 1, 237, 0); }
int OuvrePopupPosition(const CPorteKLE& p, const wchar_t* f, int n, const wchar_t* t) {
    nEmpileTexte(p, f);
    nEmpileEntier(p, n);
    nEmpileTexte(p, t);
    return nAppelle(p, 1, 238, 0, 3);
}
int nZoneRepeteeIndiceRupture(const CPorteKLE& p, const wchar_t* z, int n) {
    if (n >= 1)
        nTexteEntier(p, z, n, 1, 294, 1);
    else
        nTexte(p, z, 1, 294, 0);
    return i32Valeur(p);
}
std::wstring gFondDegrade(const CPorteKLE& p, int a, int b, int c, int d, int e) {
    for (int n : {a, b, c, d, e}) nEmpileEntier(p, n);
    nAppelle(p, 1, 331, 3, 5);
    return sValeur(p);
}
int nDonneCouleur(const CPorteKLE& p, int a, int b) {
    nEmpileEntier(p, a);
    nEmpileEntier(p, b);
    nAppelle(p, 1, 413, 2, 2);
    return i32Valeur(p);
}
namespace {
int nZoneTexte(const CPorteKLE& p, const wchar_t* z, int n, const wchar_t* t, int f, int s) {
    nEmpileTexte(p, z);
    nEmpileEntier(p, n);
    nEmpileTexte(p, t);
    return nAppelle(p, 1, f, s, 3);
}
}  // namespace
int ZoneRepeteeEnroule(const CPorteKLE& p, const wchar_t* z, int n) { return nTexteEntier(p, z, n, 1, 465, 1); }
int ZoneRepeteeEnroule(const CPorteKLE& p, const wchar_t* z, int n, const wchar_t* t) {
    return nZoneTexte(p, z, n, t, 465, 0);
}
int ZoneRepeteeDeroule(const CPorteKLE& p, const wchar_t* z, int n) { return nTexteEntier(p, z, n, 1, 466, 0); }
int ZoneRepeteeDeroule(const CPorteKLE& p, const wchar_t* z, int n, const wchar_t* t) {
    return nZoneTexte(p, z, n, t, 466, 1);
}
int ZoneRepeteeEnrouleTout(const CPorteKLE& p, const wchar_t* z) { return nTexte(p, z, 1, 467, 0); }
int ZoneRepeteeDerouleTout(const CPorteKLE& p, const wchar_t* z) { return nTexte(p, z, 1, 468, 0); }
int SaisieAssisteeAjoute(const CPorteKLE& p, const wchar_t* c, const wchar_t* t) {
    return nTexteTexte(p, c, t, 1, 483, 0);
}
int SaisieAssisteeSupprimeTout(const CPorteKLE& p, const wchar_t* c) { return nTexte(p, c, 1, 484, 0); }
int SaisieAssisteeOuvre(const CPorteKLE& p, const wchar_t* c) { return nTexte(p, c, 1, 485, 0); }
int SaisieAssisteeFerme(const CPorteKLE& p, const wchar_t* c) { return nTexte(p, c, 1, 486, 0); }
std::wstring szChampInfoXY(const CPorteKLE& p, int x, int y, const wchar_t* f) {
    nEmpileEntier(p, x);
    nEmpileEntier(p, y);
    if (f && *f) {
        nEmpileTexte(p, f);
        nAppelle(p, 1, 523, 0, 3);
    } else {
        nAppelle(p, 1, 523, 1, 2);
    }
    return sValeur(p);
}
int nSelecteurAjoute(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d) {
    for (const wchar_t* t : {a, b, c, d}) nEmpileTexte(p, t);
    nAppelle(p, 1, 543, 2, 4);
    return i32Valeur(p);
}
int ChampSurligneRecherche(const CPorteKLE& p, const wchar_t* c, const wchar_t* t, int n) {
    nEmpileTexte(p, c);
    nEmpileTexte(p, t);
    nEmpileEntier(p, n);
    return nAppelle(p, 1, 557, 3, 3);
}
int RubanAdapteTaille(const CPorteKLE& p, const wchar_t* t) { return nTexte(p, t, 1, 558, 0); }
int nFenAgencementEnCours(const CPorteKLE& p, const wchar_t* f) {
    nTexte(p, f, 1, 585, 1);
    return i32Valeur(p);
}
int DesactiveFAA(const CPorteKLE& p, int n) {
    nEmpileEntier(p, n);
    return nAppelle(p, 1, 673, 1, 1);
}
int DesactiveFAA(const CPorteKLE& p, const wchar_t* c, int n) { return nTexteEntier(p, c, n, 1, 673, 0); }
int FAAParametre(const CPorteKLE& p, int n, const void* pAny) {
    nEmpileEntier(p, n);
    nEmpileAny(p, pAny);
    const int nCode = nAppelle(p, 1, 675, 0, 2);
    if (nCode == 0) return 0;
    // A failed call leaves the virtual machine in error: resume it.
    return p.pfnReprise ? p.pfnReprise(p.pCtx) : nCode;
}
bool bChampExecuteFermeture(const CPorteKLE& p, const wchar_t* c) {
    nTexte(p, c, 1, 760, 0);
    return bValeur(p);
}
int DispositionAdapteTaille(const CPorteKLE& p, const wchar_t* t) { return nTexte(p, t, 1, 765, 0); }
std::wstring pszChaineVersUTF8(const CPorteKLE& p, const wchar_t* t) {
    nTexte(p, t, 0, 121, 0);
    return sValeur(p);
}
std::wstring szDateVersChaine(const CPorteKLE& p, const wchar_t* d, const wchar_t* m) {
    nTexteTexte(p, d, m, 8, 8, 1);
    return sValeur(p);
}
namespace {
std::wstring sCrypte(const CPorteKLE& p, int f, const wchar_t* a, const wchar_t* b, int c, int d) {
    nEmpileTexte(p, a);
    nEmpileTexte(p, b);
    nEmpileEntier(p, c);
    nEmpileEntier(p, d);
    nAppelle(p, 8, f, 2, 4);
    return sValeur(p);
}
}  // namespace
std::wstring pszCrypte(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int c, int d) {
    return sCrypte(p, 210, a, b, c, d);
}
std::wstring pszDecrypte(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int c, int d) {
    return sCrypte(p, 211, a, b, c, d);
}
std::wstring pszURLEncode(const CPorteKLE& p, const wchar_t* t) {
    nTexte(p, t, 8, 297, 0);
    return sValeur(p);
}
std::wstring pszURLEncodeA(const CPorteKLE& p, const char* t) {
    nEmpileTexteA(p, t);
    nAppelle(p, 8, 297, 0, 1);
    return sValeur(p);
}
std::wstring pszTailleVersChaine(const CPorteKLE& p, int64_t n) {
    nEmpileEntier64(p, n);
    nAppelle(p, 8, 350, 0, 1);
    return sValeur(p);
}
std::wstring szReseauNomDomaine(const CPorteKLE& p) {
    nAppelle(p, 8, 408, 0, 0);
    return sValeur(p);
}
std::wstring szNetAdresseIP(const CPorteKLE& p) {
    nAppelle(p, 10, 28, 0, 0);
    return sValeur(p);
}
std::wstring szNetNomMachine(const CPorteKLE& p) {
    nAppelle(p, 10, 44, 0, 0);
    return sValeur(p);
}
int nZipAjouteListeFichier(const CPorteKLE& p, const wchar_t* a, const wchar_t* l) {
    nTexteTexte(p, a, l, 42, 1, 0);
    return i32Valeur(p);
}
int nZipCree(const CPorteKLE& p, const wchar_t* a, const wchar_t* f) {
    nTexteTexte(p, a, f, 42, 5, 0);
    return i32Valeur(p);
}
int nZipCree(const CPorteKLE& p, const wchar_t* a, const wchar_t* f, int n) {
    nEmpileTexte(p, a);
    nEmpileTexte(p, f);
    nEmpileEntier(p, n);
    nAppelle(p, 42, 5, 1, 3);
    return i32Valeur(p);
}
int nZipCreeExe(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int n, const wchar_t* c, const wchar_t* d,
                const wchar_t* e) {
    nEmpileTexte(p, a);
    nEmpileTexte(p, b);
    nEmpileEntier(p, n);
    for (const wchar_t* t : {c, d, e}) nEmpileTexte(p, t);
    nAppelle(p, 42, 6, 4, 6);
    return i32Valeur(p);
}
int nZipExtraitTout(const CPorteKLE& p, const wchar_t* a, const wchar_t* r, int n) {
    nEmpileTexte(p, a);
    nEmpileTexte(p, r);
    if (n == -1) {
        nAppelle(p, 42, 11, 1, 2);
    } else {
        nEmpileEntier(p, n);
        nAppelle(p, 42, 11, 5, 3);
    }
    return i32Valeur(p);
}
int nZipFerme(const CPorteKLE& p, const wchar_t* a) {
    nTexte(p, a, 42, 12, 0);
    return i32Valeur(p);
}
int ZipMsgErreur(const CPorteKLE& p, int nCode, std::wstring& sMessage) {
    nEmpileEntier(p, nCode);
    const int n = nAppelle(p, 42, 16, 0, 1);
    sMessage = sValeur(p);
    return n;
}
int nZipOuvre(const CPorteKLE& p, const wchar_t* a, const wchar_t* f, int n) {
    nEmpileTexte(p, a);
    nEmpileTexte(p, f);
    nEmpileEntier(p, n);
    nAppelle(p, 42, 20, 1, 3);
    return i32Valeur(p);
}
int nZipMotDePasse(const CPorteKLE& p, const wchar_t* a, const wchar_t* m) {
    nTexteTexte(p, a, m, 42, 27, 0);
    return i32Valeur(p);
}
int64_t hdDebutDessin(const CPorteKLE& p, const wchar_t* c) {
    nTexte(p, c, 61, 7, 0);
    return i64Valeur(p);
}
int dFinDessin(const CPorteKLE& p) { return nAppelle(p, 61, 8, 0, 0); }
int dRectangle(const CPorteKLE& p, int x1, int y1, int x2, int y2, int c1, int c2) {
    for (int n : {x1, y1, x2, y2}) nEmpileEntier(p, n);
    // The second colour only follows a first one.
    int k = 0;
    if (c1 != -1) {
        nEmpileEntier(p, c1);
        ++k;
        if (c2 != -1) {
            nEmpileEntier(p, c2);
            ++k;
        }
    }
    return nAppelle(p, 61, 13, k, k + 4);
}
int dwGetCouleurPixel(const CPorteKLE& p, const wchar_t* c, int x, int y) {
    nEmpileTexte(p, c);
    nEmpileEntier(p, x);
    nEmpileEntier(p, y);
    nAppelle(p, 61, 37, 0, 3);
    return i32Valeur(p);
}
int CoordonneeEcranVersEditeur(const CPorteKLE& p, int n) {
    nEmpileEntier(p, n);
    nAppelle(p, 70, 92, 0, 1);
    return i32Valeur(p);
}
int CoordonneeEditeurVersEcran(const CPorteKLE& p, int n) {
    nEmpileEntier(p, n);
    nAppelle(p, 70, 93, 0, 1);
    return i32Valeur(p);
}

}  // namespace kvle
