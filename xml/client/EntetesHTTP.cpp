/*
 * Keeps HTTP headers in a table of slots and presents them to the language as a dictionary.
 * Reading, replacing and removing start from a name search that ignores letter case; a removed
 * slot goes on a free list and is filled again before the table grows. Copies, answer blocks and
 * enumerators all use the same walk, whose position is held by the caller. Two helpers convert
 * between CAny and wide text for the dictionary side.
 */
#include "xml/client/EntetesHTTP.h"

#include <cwchar>
#include <string>

#include "base/abi/IInterfaceCOM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"

// Returns the first match in slot order, so when a name occurs twice, reading, replacing and
// removing act on the first one only.
int CEntetesHTTP::_nTrouve(const wchar_t* pszNom) const {
    if (!pszNom) return -1;
    for (size_t i = 0; i < m_tabPlaces.size(); ++i)
        if (m_tabPlaces[i].bOccupee && wcscasecmp(m_tabPlaces[i].sNom.c_str(), pszNom) == 0)
            return static_cast<int>(i);
    return -1;
}

// Adds without looking for the name, so a header may occur several times; vSetEntete is the entry
// that replaces.
void CEntetesHTTP::AjouteEntete(const wchar_t* pszNom, const wchar_t* pszValeur) {
    CPlace st{true, pszNom ? pszNom : L"", pszValeur ? pszValeur : L""};
    // The slot freed last is reused first, so the order of insertion is not kept: with A, B, C and
    // B removed, adding D gives A, D, C.
    if (!m_tabLibres.empty()) {
        m_tabPlaces[m_tabLibres.back()] = std::move(st);
        m_tabLibres.pop_back();
    } else {
        m_tabPlaces.push_back(std::move(st));
    }
}

// Correct only while m_tabLibres lists each free slot exactly once: 3 slots with 1 free give 2
// headers.
size_t CEntetesHTTP::nGetNbEntetes() const { return m_tabPlaces.size() - m_tabLibres.size(); }

void CEntetesHTTP::vSetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) {
    const int n = _nTrouve(pszNom);
    if (n >= 0)
        m_tabPlaces[static_cast<size_t>(n)].sValeur = pszValeur ? pszValeur : L"";
    else
        AjouteEntete(pszNom, pszValeur);
}

// The pointer belongs to the slot and may dangle once the table is changed; copy the text to keep
// it.
const wchar_t* CEntetesHTTP::vpszGetEntete(const wchar_t* pszNom, const wchar_t* pszAbsent) const {
    const int n = _nTrouve(pszNom);
    return n >= 0 ? m_tabPlaces[static_cast<size_t>(n)].sValeur.c_str() : pszAbsent;
}

// The position is the next slot to examine and starts at 0. With slot 1 free among three, the
// calls return slot 0 (position 1), slot 2 (position 3), then false.
bool CEntetesHTTP::vbParcoursEntetes(unsigned* pnPosition, CXYString<wchar_t>* pclValeur,
                                     CXYString<wchar_t>* pclNom) const {
    if (!pnPosition) return false;
    for (size_t i = *pnPosition; i < m_tabPlaces.size(); ++i) {
        if (!m_tabPlaces[i].bOccupee) continue;
        if (pclValeur) *pclValeur = m_tabPlaces[i].sValeur.c_str();
        if (pclNom) *pclNom = m_tabPlaces[i].sNom.c_str();
        *pnPosition = static_cast<unsigned>(i + 1);
        return true;
    }
    *pnPosition = static_cast<unsigned>(m_tabPlaces.size());
    return false;
}

void CEntetesHTTP::vSupprimeEntete(const wchar_t* pszNom) {
    const int n = _nTrouve(pszNom);
    if (n < 0) return;
    // The slot is blanked, not erased: erasing would shift the later slots and falsify the indexes
    // in m_tabLibres.
    m_tabPlaces[static_cast<size_t>(n)] = CPlace();
    m_tabLibres.push_back(static_cast<size_t>(n));
}

void CEntetesHTTP::vCopieEntetes(const IEntetesHTTP& clAutre) {
    // Copying a table into itself would append to the slots being walked, and the loop might never
    // end.
    if (&clAutre == this) return;
    unsigned n = 0;
    CXYString<wchar_t> sNom, sValeur;
    while (clAutre.vbParcoursEntetes(&n, &sValeur, &sNom)) AjouteEntete(sNom.pszGet(), sValeur.pszGet());
}

void CEntetesHTTP::vSupprimeTout() {
    m_tabPlaces.clear();
    // Both lists are cleared together; an old free index would make AjouteEntete write outside the
    // emptied table.
    m_tabLibres.clear();
}

void CEntetesHTTP::AjouteEntetesReponse(const char* pszBloc, int nTaille) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piShop || !pszBloc || nTaille < 0) return;
    // Errors go to this local and are dropped: if the block cannot be read, no header is added and
    // the caller is not told.
    CXErrorModule clIgnore;
    auto* piCOM = static_cast<IInterfaceCOM*>(piShop->pQueryProxy(1012, 10, L"InterfaceCOM", &clIgnore));
    if (!piCOM) return;
    if (IReponseHTTPCOM* piReponse = piCOM->piLitEntetesReponse(pszBloc, nTaille)) {
        if (IEntetesHTTP* pi = piReponse->piGetEntetes()) {
            unsigned n = 0;
            CXYString<wchar_t> sNom, sValeur;
            while (pi->vbParcoursEntetes(&n, &sValeur, &sNom)) AjouteEntete(sNom.pszGet(), sValeur.pszGet());
            pi->vRelease();
        }
        piReponse->vRelease();
    }
    piCOM->vRelease();
}

int CEnumerateurEnteteHTTP::nPremier() {
    m_nPosition = 0;
    return nSuivant();
}

int CEnumerateurEnteteHTTP::nSuivant() {
    // The current pair is emptied first, so that after the end the name is empty, which nSetValeur
    // tests.
    m_sNom = CXYString<wchar_t>();
    m_sValeur = CXYString<wchar_t>();
    return m_piEntetes->vbParcoursEntetes(&m_nPosition, &m_sValeur, &m_sNom) ? 0 : kENUM_FIN;
}

int CEnumerateurEnteteHTTP::nSetValeur(const wchar_t* pszValeur) {
    if (m_sNom.bEstVide()) return kDICO_ABSENT;
    m_sValeur = pszValeur ? pszValeur : L"";
    m_piEntetes->vSetEntete(m_sNom.pszGet(), m_sValeur.pszGet());
    return kDICO_OK;
}

std::wstring sTexteKL(const CAny& cl) {
    // An empty value gives an empty text without any conversion.
    if (cl.nGetTypeCode() == 0) return std::wstring();
    CXYString<wchar_t> s;
    cl.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}

void ValeurTexteKL(const wchar_t* psz, CAny* pclValeur) {
    if (!pclValeur) return;
    *pclValeur = CAny();
    // The type is set before the text, and a null text is stored as an empty string.
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(psz ? psz : L"");
}

int CEnumerateurEnteteHTTP::veGetValeurCourante(CAny* pclValeur, CCtxInfo*, CXError*) {
    ValeurTexteKL(m_sValeur.pszGet(), pclValeur);
    return kDICO_OK;
}

int CEnumerateurEnteteHTTP::veGetCleCourante(CAny* pclCle, CCtxInfo*, CXError*) {
    ValeurTexteKL(m_sNom.pszGet(), pclCle);
    return kDICO_OK;
}

int CEnumerateurEnteteHTTP::veSetValeurCourante(const CAny& clValeur, CCtxInfo*, CXError*) {
    return nSetValeur(sTexteKL(clValeur).c_str());
}

int CDictionnaireEnteteHTTPWebService::veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*,
                                                                   CXError*) {
    bExiste = bExisteElement(sTexteKL(clCle).c_str());
    return kDICO_OK;
}

// An absent key is no error here: the status is kDICO_OK regardless of the lookup's result.
int CDictionnaireEnteteHTTPWebService::veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*,
                                                                      CXError*) {
    std::wstring s;
    nGetValeurElement(sTexteKL(clCle).c_str(), &s);
    ValeurTexteKL(s.c_str(), pclValeur);
    return kDICO_OK;
}

IObjetEnumerateur* CDictionnaireEnteteHTTPWebService::vpiGetEnumerateurDictionnaire(CCtxInfo*, CXError*) {
    return new CEnumerateurEnteteHTTP(this);
}
