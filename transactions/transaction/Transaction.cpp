#include "transactions/transaction/Transaction.h"

#include <unistd.h>

#include <cwctype>

CTransaction::CTransaction() : m_sPoste(GetNomLocal()) { m_clProxy.Vide(); }

CTransaction::~CTransaction() { m_clProxy.Unload(); }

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

void CTransaction::SetValeurEnregAvantModif(const void*, unsigned, const unsigned char*, unsigned) {}
void CTransaction::SetValeurMemoAvantModif(int, const void*, unsigned) {}
void CTransaction::SetInfoMemoAvantModif(int, const void*, unsigned) {}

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
