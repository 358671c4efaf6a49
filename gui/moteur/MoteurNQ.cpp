#include "gui/moteur/MoteurNQ.h"

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"

// ---- CDescriptionRubriqueNQ ----

CDescriptionRubriqueNQ& CDescriptionRubriqueNQ::operator=(CDescriptionRubriqueNQ&& o) noexcept {
    if (this != &o) {
        Libere();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

void CDescriptionRubriqueNQ::Libere() {
    if (INQInfoRubrique* pi = std::exchange(m_pi, nullptr)) pi->vRelease();
}

std::wstring CDescriptionRubriqueNQ::sNom() const {
    const wchar_t* psz = m_pi ? m_pi->vpszGetNom() : nullptr;
    return psz ? psz : L"";
}
int CDescriptionRubriqueNQ::nType() const { return m_pi ? m_pi->vnGetType() : 0; }
int CDescriptionRubriqueNQ::nTaille() const { return m_pi ? m_pi->vnGetTaille() : 0; }
int CDescriptionRubriqueNQ::nDimension() const { return m_pi ? m_pi->vnGetDimension() : 0; }
int CDescriptionRubriqueNQ::nPartieEntiere() const { return m_pi ? m_pi->vnGetPartieEntiere() : 0; }
int CDescriptionRubriqueNQ::nPartieDecimale() const { return m_pi ? m_pi->vnGetPartieDecimale() : 0; }
uint32_t CDescriptionRubriqueNQ::dwCle() const { return m_pi ? m_pi->vdwGetCle() : 0; }
bool CDescriptionRubriqueNQ::bEstCleComposee() const { return (dwCle() & INQInfoRubrique::CLE_COMPOSEE) != 0; }
int CDescriptionRubriqueNQ::nNbComposante() const { return m_pi ? m_pi->vnGetNbComposante() : 0; }

CDescriptionRubriqueNQ CDescriptionRubriqueNQ::Composante(int nComposante) const {
    if (!m_pi || nComposante < 1 || nComposante > m_pi->vnGetNbComposante()) return CDescriptionRubriqueNQ();
    return CDescriptionRubriqueNQ(m_pi->vpiGetComposante(nComposante));
}

bool CDescriptionRubriqueNQ::bTailleVariable() const { return m_pi && m_pi->vbTailleVariable(); }

bool CDescriptionRubriqueNQ::bValeurDefaut(CAny* pclValeur, int nIndice) const {
    return m_pi && pclValeur && m_pi->vbGetValeurDefaut(pclValeur, nIndice < 1 ? 1 : nIndice);
}

IEnumerationVM* CDescriptionRubriqueNQ::piEnumeration() const { return m_pi ? m_pi->vpiGetEnumeration() : nullptr; }
ICombinaisonVM* CDescriptionRubriqueNQ::piCombinaison() const { return m_pi ? m_pi->vpiGetCombinaison() : nullptr; }

std::vector<CDescriptionRubriqueNQ::STMembre> CDescriptionRubriqueNQ::tabMembres() const {
    std::vector<STMembre> tab;
    const int n = m_pi ? m_pi->vnGetNbMembre() : 0;
    for (int i = 0; i < n; ++i) {
        const wchar_t* psz = m_pi->vpszGetNomMembre(i);
        tab.push_back({psz ? psz : L"", m_pi->vnGetValeurMembre(i)});
    }
    return tab;
}

// ---- CRubriqueNQ ----

CRubriqueNQ& CRubriqueNQ::operator=(CRubriqueNQ&& o) noexcept {
    if (this != &o) {
        Libere();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

void CRubriqueNQ::Libere() {
    if (INQValeurRubrique* pi = std::exchange(m_pi, nullptr)) pi->vRelease();
}

CRubriqueNQ CRubriqueNQ::Copie() const {
    if (!m_pi) return CRubriqueNQ();
    m_pi->vAddRef();
    return CRubriqueNQ(m_pi);
}

bool CRubriqueNQ::bLit(CAny* pclValeur, int nIndice) const {
    return m_pi && pclValeur && m_pi->vbGetValeurIndice(pclValeur, nIndice < 1 ? 1 : nIndice);
}

bool CRubriqueNQ::bEcrit(const CAny& clValeur, int nIndice) const {
    return m_pi && m_pi->vbSetValeurIndice(&clValeur, nIndice < 1 ? 1 : nIndice);
}

bool CRubriqueNQ::bMarqueNull(int nIndice) const {
    const int32_t nUn = 1;
    return m_pi && m_pi->vbSetAttribut(nIndice < 1 ? 1 : nIndice, CMoteurNQ::ATTRIBUT_NULL, &nUn, sizeof nUn);
}

int CRubriqueNQ::nType() const { return m_pi ? m_pi->vnGetType() : 0; }
bool CRubriqueNQ::bEstValide() const { return m_pi && m_pi->vbEstValide(); }

CDescriptionRubriqueNQ CRubriqueNQ::Description() const {
    return m_pi ? CDescriptionRubriqueNQ(m_pi->vpiGetDescription()) : CDescriptionRubriqueNQ();
}

// ---- CDescriptionFichierNQ ----

CDescriptionFichierNQ& CDescriptionFichierNQ::operator=(CDescriptionFichierNQ&& o) noexcept {
    if (this != &o) {
        Libere();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

void CDescriptionFichierNQ::Libere() {
    if (INQDataSourceDescription* pi = std::exchange(m_pi, nullptr)) pi->vRelease();
}

int CDescriptionFichierNQ::nNbRubrique() const { return m_pi ? m_pi->vnGetNbRubrique() : 0; }
int CDescriptionFichierNQ::nRubrique(const wchar_t* pszNom) const {
    return m_pi && pszNom ? m_pi->vnGetRubrique(pszNom) : -1;
}
int CDescriptionFichierNQ::nTypeRubrique(int nRubrique) const {
    return m_pi && nRubrique >= 0 ? m_pi->vnGetTypeRubrique(nRubrique) : 0;
}

// ---- CMoteurNQ ----

CMoteurNQ::CMoteurNQ(INQContextExtended* piContexte) : m_pi(piContexte) {
    if (m_pi) m_pi->vdwAddRef();
}

CMoteurNQ& CMoteurNQ::operator=(CMoteurNQ&& o) noexcept {
    if (this != &o) {
        if (m_pi) m_pi->vdwRelease();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

CMoteurNQ::~CMoteurNQ() {
    if (m_pi) m_pi->vdwRelease();
}

CRubriqueNQ CMoteurNQ::Rubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    if (!m_pi || !pszFichier || !pszRubrique) return CRubriqueNQ();
    return CRubriqueNQ(m_pi->vpiGetValeurRubrique(pszFichier, pszRubrique));
}

CRubriqueNQ CMoteurNQ::RubriqueTemporaire(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    if (!m_pi || !pszFichier || !pszRubrique) return CRubriqueNQ();
    return CRubriqueNQ(m_pi->vpiGetValeurRubriqueTemporaire(pszFichier, pszRubrique));
}

CDescriptionRubriqueNQ CMoteurNQ::DescriptionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return RubriqueTemporaire(pszFichier, pszRubrique).Description();
}

CDescriptionFichierNQ CMoteurNQ::DescriptionFichier(const wchar_t* pszFichier) const {
    if (!m_pi || !pszFichier) return CDescriptionFichierNQ();
    return CDescriptionFichierNQ(m_pi->vpiGetDescriptionFichier(pszFichier));
}

bool CMoteurNQ::bRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clValeur,
                                  uint64_t nOptions) const {
    if (!m_pi || !pszFichier || !pszRubrique) return false;
    if (!m_pi->vbHLitRecherchePremierValeur(pszFichier, pszRubrique, &clValeur, nOptions)) return false;
    int bTrouve = 0;
    return m_pi->vbHTrouve(&bTrouve, pszFichier) && bTrouve != 0;
}

bool CMoteurNQ::bRecherchePremierHorsFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                            const CAny& clValeur, uint64_t nOptions) const {
    CSuspensionFiltre clSuspension(*this, pszFichier, pszRubrique);
    return bRecherchePremier(pszFichier, pszRubrique, clValeur, nOptions);
}

bool CMoteurNQ::bRubriqueFiltre(const wchar_t* pszFichier, std::wstring* psRubrique) const {
    if (psRubrique) psRubrique->clear();
    if (!m_pi || !pszFichier) return false;
    wchar_t* psz = nullptr;
    const bool b = m_pi->vbHGetFiltre(&psz, pszFichier);
    if (psz) {
        if (b && psRubrique) *psRubrique = psz;
        m_pi->vLibereTexte(psz);
    }
    return b;
}

bool CMoteurNQ::bSuspendFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return m_pi && pszFichier && m_pi->vbHSuspendFiltre(pszFichier, pszRubrique ? pszRubrique : L"");
}

bool CMoteurNQ::bRepriseFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return m_pi && pszFichier && m_pi->vbHRepriseFiltre(pszFichier, pszRubrique ? pszRubrique : L"");
}

bool CMoteurNQ::bSauvePosition(const wchar_t* pszFichier, uint32_t* pnPosition, bool bAvecEnreg,
                               const wchar_t* pszRubrique) const {
    if (!pnPosition) return false;
    *pnPosition = POSITION_AUCUNE;
    if (!m_pi || !pszFichier) return false;
    uint32_t n = POSITION_AUCUNE;
    if (!m_pi->vbHSauvePositionHandle(&n, pszFichier, pszRubrique, bAvecEnreg ? 0u : 1u)) return false;
    *pnPosition = n;
    return n != POSITION_AUCUNE;
}

bool CMoteurNQ::bRetourPosition(const wchar_t* pszFichier, uint32_t nPosition, int nMode) const {
    return m_pi && pszFichier && nPosition != POSITION_AUCUNE &&
           m_pi->vbHRetourPositionHandle(pszFichier, nPosition, nMode);
}

bool CMoteurNQ::bLiberePosition(uint32_t nPosition) const {
    if (nPosition == POSITION_AUCUNE) return true;
    return m_pi && m_pi->vbHLiberePosition(nPosition);
}

bool CMoteurNQ::bPositionValide(uint32_t nPosition) const {
    int b = 0;
    return m_pi && nPosition != POSITION_AUCUNE && m_pi->vbHPositionValide(&b, nPosition) && b != 0;
}

int CMoteurNQ::nDerniereErreur() const { return m_pi ? m_pi->vnGetLastErrorCode() : 0; }

bool CMoteurNQ::bEffaceErreur() const { return m_pi && m_pi->vbHInfoErreur(INFO_EFFACE_ERREUR, nullptr); }

bool CMoteurNQ::bCopieDerniereErreur(CXError* pclErreur) const {
    if (!m_pi || !pclErreur) return false;
    CXError* pe = m_pi->vpclGetLastError();
    if (!pe) return false;
    pclErreur->Copy(*pe);
    return true;
}

std::wstring CMoteurNQ::sDerniereErreur() const {
    CXError* pe = m_pi ? m_pi->vpclGetLastError() : nullptr;
    if (!pe) return L"";
    if (const wchar_t* psz = pe->pszGetSystemErrorMessage()) return psz;
    if (const wchar_t* psz = pe->pszGetUserMessage()) return psz;
    return L"";
}

bool CMoteurNQ::bDebutVM(IVM* piVM) const { return m_pi && piVM && m_pi->vbDebutVM(piVM); }
bool CMoteurNQ::bFinVM(IVM* piVM) const { return m_pi && piVM && m_pi->vbFinVM(piVM); }

// ---- Guards ----

CSuspensionFiltre::CSuspensionFiltre(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, const wchar_t* pszRubrique)
    : m_clMoteur(clMoteur), m_sFichier(pszFichier ? pszFichier : L""), m_sRubrique(pszRubrique ? pszRubrique : L"") {
    std::wstring sFiltre;
    if (m_clMoteur.bRubriqueFiltre(m_sFichier.c_str(), &sFiltre) && !sFiltre.empty())
        m_bSuspendu = m_clMoteur.bSuspendFiltre(m_sFichier.c_str(), m_sRubrique.c_str());
}

CSuspensionFiltre::~CSuspensionFiltre() {
    if (m_bSuspendu) m_clMoteur.bRepriseFiltre(m_sFichier.c_str(), m_sRubrique.c_str());
}

CCrochetVM::CCrochetVM(const CMoteurNQ& clMoteur, IVM* piVM) : m_clMoteur(clMoteur) {
    if (piVM && m_clMoteur.bDebutVM(piVM)) m_piVM = piVM;
}

CCrochetVM::~CCrochetVM() {
    if (m_piVM) m_clMoteur.bFinVM(m_piVM);
}

bool CPositionNQ::bSauve(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, bool bAvecEnreg) {
    Libere();
    m_pclMoteur = &clMoteur;
    m_sFichier = pszFichier ? pszFichier : L"";
    return clMoteur.bSauvePosition(m_sFichier.c_str(), &m_nPosition, bAvecEnreg);
}

bool CPositionNQ::bRetour(int nMode) {
    if (!bExiste() || !m_pclMoteur) return true;
    const bool b = m_pclMoteur->bRetourPosition(m_sFichier.c_str(), m_nPosition, nMode);
    // Mode 4 frees the handle whatever the outcome.
    if ((nMode & CMoteurNQ::RETOUR_4) != 0) m_nPosition = CMoteurNQ::POSITION_AUCUNE;
    return b;
}

void CPositionNQ::Libere() {
    if (bExiste() && m_pclMoteur) m_pclMoteur->bLiberePosition(m_nPosition);
    m_nPosition = CMoteurNQ::POSITION_AUCUNE;
}

CRubriqueNQ CCacheRubriqueNQ::Prend(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (m_clRubrique && (m_piContexte != clMoteur.piContexte() || !m_clRubrique.bEstValide())) Vide();
    if (!m_clRubrique) {
        m_clRubrique = clMoteur.Rubrique(pszFichier, pszRubrique);
        if (!m_clRubrique) return CRubriqueNQ();
        m_piContexte = clMoteur.piContexte();
    }
    return m_clRubrique.Copie();
}

void CCacheRubriqueNQ::Vide() {
    m_clRubrique.Libere();
    m_piContexte = nullptr;
}
