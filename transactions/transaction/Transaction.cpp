#include "transactions/transaction/Transaction.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQTransactionUtils.h"
#include "transactions/transaction/FichierValeur.h"

#include <unistd.h>

#include <cwctype>

CTransaction::CTransaction() : m_sPoste(GetNomLocal()) { m_clProxy.Vide(); }

CTransaction::~CTransaction() {
    _FreeTableFichierValeur();
    m_clProxy.Unload();
}

void CTransaction::Release() { delete this; }

std::wstring CTransaction::GetNomLocal() {
    char sz[256] = {};
    if (gethostname(sz, sizeof sz - 1) != 0) return {};
    sz[16] = 0;
    // Host names are ASCII (letters, digits, "-" and "."): each byte is its
    // character.
    std::wstring s;
    for (const char* p = sz; *p; ++p) s += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return s;
}

int CTransaction::bHTransactionDebut(INQContextExtended* piContexte, const wchar_t*, const wchar_t*,
                                     unsigned nOptions) {
    m_clDerniereErreur.RAZ();
    if (!m_bGestion) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_GESTION_INACTIVE);
        m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS84");
        return 0;
    }
    // The operation log comes with the recording of operations: until then
    // no transaction can begin.
    m_piContexte = piContexte;
    m_nOptions = nOptions;
    m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_DEBUT);
    m_clDerniereErreur.AddDebugMessageNoFormat(L"transaction recording not available");
    return 0;
}

int CTransaction::bHTransactionFin(unsigned) {
    m_clDerniereErreur.RAZ();
    if (m_nIDTransaction == -1) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_AUCUNE_TRANSACTION);
        return 0;
    }
    return 0;
}

int CTransaction::bHTransactionAnnule(unsigned nFlags) { return bHTransactionFin(nFlags); }

int CTransaction::bHGereTransaction(int bActive) {
    m_bGestion = bActive;
    return 1;
}

int CTransaction::bOperationNQAvant(int, const wchar_t*, int64_t, unsigned) { return 1; }
int CTransaction::bOperationNQApres() { return 1; }
int CTransaction::bOperationNQApresEchec() { return 1; }

void CTransaction::SetLibShopOrNQInstance(ILibShop* piLibShop, void* hInstance) {
    m_piLibShop = piLibShop;
    m_hInstance = hInstance;
}

void CTransaction::SetValeurEnregAvantModif(const void* pEnreg, unsigned nTaille, const unsigned char* pbyInfo,
                                            unsigned nTailleInfo) {
    if (!m_bGestion) return;
    const auto* p = static_cast<const uint8_t*>(pEnreg);
    m_tabEnregAvant.assign(p, p + (p ? nTaille : 0));
    m_tabInfoAvant.assign(pbyInfo, pbyInfo + (pbyInfo ? nTailleInfo : 0));
    m_bEnregAvant = true;
}

void CTransaction::SetValeurMemoAvantModif(int, const void* pData, unsigned nTaille) {
    if (!m_bGestion) return;
    // Memos are taken in the order the engine gives them.
    const auto* p = static_cast<const uint8_t*>(pData);
    m_tabMemosAvant.emplace_back(p, p + (p ? nTaille : 0));
}

void CTransaction::SetInfoMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) {
    if (!m_bGestion || nMemo < 0) return;
    if (m_tabInfoMemosAvant.size() < static_cast<size_t>(nMemo)) m_tabInfoMemosAvant.resize(static_cast<size_t>(nMemo));
    const auto* p = static_cast<const uint8_t*>(pData);
    m_tabInfoMemosAvant.push_back(std::make_unique<std::vector<uint8_t>>(p, p + (p ? nTaille : 0)));
}

void CTransaction::AffecteRubriqueNQAvecTabValeur(const wchar_t* pszFichier) {
    if (!m_bEnregAvant || !m_piContexte) return;
    m_piContexte->vbHSetEnregAvant(pszFichier, m_tabEnregAvant.data(), static_cast<unsigned>(m_tabEnregAvant.size()),
                                   m_tabInfoAvant.data(), static_cast<unsigned>(m_tabInfoAvant.size()));
    for (size_t i = 0; i < m_tabMemosAvant.size(); ++i) {
        m_piContexte->vbHSetMemoAvant(pszFichier, static_cast<int>(i), m_tabMemosAvant[i].data(),
                                      static_cast<unsigned>(m_tabMemosAvant[i].size()));
        if (i < m_tabInfoMemosAvant.size() && m_tabInfoMemosAvant[i])
            m_piContexte->vbHSetInfoMemoAvant(pszFichier, static_cast<int>(i), m_tabInfoMemosAvant[i]->data(),
                                              static_cast<unsigned>(m_tabInfoMemosAvant[i]->size()));
    }
}

void CTransaction::LibereValeursAvant() {
    m_tabEnregAvant.clear();
    m_tabInfoAvant.clear();
    m_bEnregAvant = false;
    m_tabMemosAvant.clear();
    m_tabInfoMemosAvant.clear();
}

INQDataSourceDescription* CTransaction::piNouvelleDescriptionFichier() {
    if (!m_piLibShop) return nullptr;
    _CXErrorModule14 e;
    auto* pi = static_cast<INQDataSourceDescription*>(m_piLibShop->pQueryInterface(
        74, TRS_COMPOSANTE_MOTEUR, 0x130001, 1, L"NQDataSourceDescription", TRS_MODULE, &e));
    if (pi) pi->vAddRef();
    return pi;
}

INQItemDescription* CTransaction::piNouvelleDescriptionRubrique() {
    if (!m_piLibShop) return nullptr;
    _CXErrorModule14 e;
    auto* pi = static_cast<INQItemDescription*>(
        m_piLibShop->pQueryInterface(75, TRS_COMPOSANTE_MOTEUR, 0x1B0001, 1, L"NQItemDescription", TRS_MODULE, &e));
    if (pi) pi->vAddRefDescription();
    return pi;
}

INQTransactionUtils* CTransaction::piGetUtilitaires() {
    if (!m_piLibShop) return nullptr;
    _CXErrorModule14 e;
    auto* pi = static_cast<INQTransactionUtils*>(
        m_piLibShop->pQueryInterface(79, TRS_COMPOSANTE_MOTEUR, 1, 1, L"NQTransactionUtils", TRS_MODULE, &e));
    if (pi) pi->vAddRef();
    return pi;
}

std::wstring CTransaction::sGetMotDePasse(const wchar_t* pszFichier) {
    std::wstring s;
    if (INQTransactionUtils* pi = piGetUtilitaires()) {
        if (const wchar_t* psz = pi->vpszGetMotDePasse(m_piContexte, pszFichier, ACCES_MOT_DE_PASSE)) s = psz;
        pi->vRelease();
    }
    return s;
}

CFichierValeur* CTransaction::pclGetFichierValeurFromLogical(const wchar_t* pszNomLogique) {
    auto* p = new CFichierValeur(this);
    const bool b = p->bCreeDepuisNomLogique(pszNomLogique);
    if (b)
        for (CFichierValeur* pAutre : m_tabFichierValeur)
            if (pAutre->bEstAssocieAuMemeFichier(p)) {
                delete p;
                return pAutre;
            }
    m_tabFichierValeur.push_back(p);
    return p;
}

CFichierValeur* CTransaction::pclGetFichierValeurFromPhysical(const wchar_t* pszChemin, const uint8_t abyGUID[16],
                                                              const wchar_t* pszNomLogique, CXError* pclErreur) {
    for (CFichierValeur* p : m_tabFichierValeur)
        if (p->bEstAssocieAuFichierPhysique(pszChemin, abyGUID)) return p;
    auto* p = new CFichierValeur(this);
    if (!p->bCreeDepuisNomPhysique(pszChemin, pszNomLogique)) {
        if (pclErreur && m_piContexte)
            if (CXError* pe = m_piContexte->vpclGetLastError()) pclErreur->Copy(*pe);
        delete p;
        return nullptr;
    }
    m_tabFichierValeur.push_back(p);
    return p;
}

void CTransaction::_FreeTableFichierValeur() {
    for (CFichierValeur* p : m_tabFichierValeur) delete p;
    m_tabFichierValeur.clear();
}

int CTransaction::bAnnuleTransactionInterrompues(INQContextExtended*, const wchar_t*) {
    m_clDerniereErreur.RAZ();
    m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
    m_clDerniereErreur.AddDebugMessageNoFormat(L"transaction recovery not available");
    return 0;
}

namespace {
std::wstring sSansBlancs(const std::wstring& s) {
    size_t d = 0, f = s.size();
    while (d < f && std::iswspace(s[d])) ++d;
    while (f > d && std::iswspace(s[f - 1])) --f;
    return s.substr(d, f - d);
}
bool bEgalI(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return i == a.size() && !b[i];
}
}  // namespace

int CTransaction::bGestionActive(const wchar_t* pszFichier) {
    if (!m_bGestion || !pszFichier || !*pszFichier) return 0;
    if (m_sListeFichiers.empty()) return 1;
    bool bExclusion = false;
    size_t nDebut = 0;
    while (nDebut <= m_sListeFichiers.size()) {
        size_t nFin = m_sListeFichiers.find(L',', nDebut);
        if (nFin == std::wstring::npos) nFin = m_sListeFichiers.size();
        std::wstring sElement = sSansBlancs(m_sListeFichiers.substr(nDebut, nFin - nDebut));
        bool bMoins = false;
        if (!sElement.empty() && sElement[0] == L'-') {
            sElement.erase(0, 1);
            bMoins = bExclusion = true;
        }
        if (bEgalI(sElement, pszFichier)) return bMoins ? 0 : 1;
        nDebut = nFin + 1;
    }
    return bExclusion ? 1 : 0;
}

int CTransaction::bEnregEnTransaction(const wchar_t*, int64_t) { return 0; }

int CTransaction::nChercheTransactionInterrompues(INQContextExtended*, const wchar_t*, wchar_t*, int) {
    m_clDerniereErreur.RAZ();
    m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
    m_clDerniereErreur.AddDebugMessageNoFormat(L"transaction recovery not available");
    return 0;
}

void CTransaction::FixeHPoste(const wchar_t* pszPoste) { m_sPoste = pszPoste ? pszPoste : L""; }

int CTransaction::bSetPointDeSauvegarde() { return 1; }
