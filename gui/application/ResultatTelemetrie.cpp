/*
 * Turns the text answers of the telemetry service into one result per control of a window, then
 * offers the results that meet given criteria to a visitor. A request starts with SetEnAttente,
 * which empties the results and returns a number; the usage and error answers then arrive in
 * either order, and the second one completes the request. Lines are matched to controls by name,
 * merged when a control appears more than once, and turned into percentages of the largest figure.
 * Controls and windows are reached through one replaceable interface, and a recursive mutex guards
 * the state of each window's results.
 */
#include "gui/application/ResultatTelemetrie.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>

#include "base/abi/IParamResultatTlm.h"
#include "base/dates/DateTimeBase.h"
#include "base/format/ztaStrtod.h"
#include "base/strings/kldstr.h"

namespace {

IFenetreResultatTlm gclFenetreNeutre;
IFenetreResultatTlm* gpiFenetre = &gclFenetreNeutre;

int32_t nSature(int64_t n) {
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(n);
}

// A real kept finite (an overflow read as infinity becomes the largest
// finite value of its sign; a value that is not a number becomes 0).
double dFini(double d) {
    // NaN is tested first because every ordered comparison with it is false: it would pass both
    // limits below and be returned unchanged.
    if (std::isnan(d)) return 0;
    if (d > DBL_MAX) return DBL_MAX;
    if (d < -DBL_MAX) return -DBL_MAX;
    return d;
}

// Truncated toward zero, saturated to 32 bits.
int32_t nTronque(double d) {
    // Converting NaN or an out-of-range real to an integer is undefined in C++, so these cases are
    // settled before the cast.
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

// The start and length of field nIndex of a TAB-separated line; false when
// the line has fewer fields.
bool bChamp(const wchar_t* pszLigne, int nLongueur, int nIndex, const wchar_t*& pDebut, int& nTaille) {
    // Fields are counted from 0 and may be empty. In "A", TAB, TAB, "5", field 1 is found with
    // length 0, field 2 is "5", and field 3 does not exist, so the answer is false.
    if (!pszLigne || nLongueur < 0 || nIndex < 0) return false;
    int i = 0;
    for (int n = 0; n < nIndex; ++n) {
        while (i < nLongueur && pszLigne[i] != L'\t') ++i;
        if (i >= nLongueur) return false;
        ++i;  // the TAB
    }
    int j = i;
    while (j < nLongueur && pszLigne[j] != L'\t') ++j;
    pDebut = pszLigne + i;
    nTaille = j - i;
    return true;
}

// The field without its leading white space; null when nothing is left.
// The readers then stop at the first character that is not part of a
// number, which the field's end (TAB, CR, or the text's end) never is, so
// they never read past the field.
const wchar_t* pszDebutNombre(const wchar_t* pszLigne, int nLongueur, int nIndex) {
    const wchar_t* p = nullptr;
    int n = 0;
    if (!bChamp(pszLigne, nLongueur, nIndex, p, n)) return nullptr;
    // The blanks are skipped here, within the field, because wcstol skips leading white space
    // itself and counts TAB as such: given an empty field, it would return the number of the next
    // one.
    int i = 0;
    while (i < n && std::iswspace(static_cast<wint_t>(p[i]))) ++i;
    return i < n ? p + i : nullptr;
}

// Whether a name equals a window's name, case ignored.
bool bEgalI(const wchar_t* psz, size_t n, const CTString& s) {
    // An empty name matches nothing, so a window without a name causes no prefix to be removed.
    // Equal lengths also keep the loop inside both texts.
    if (static_cast<long>(n) != s.nTaille() || n == 0) return false;
    const wchar_t* pszAutre = s.pszGet();
    for (size_t i = 0; i < n; ++i)
        if (std::towupper(static_cast<wint_t>(psz[i])) != std::towupper(static_cast<wint_t>(pszAutre[i]))) return false;
    return true;
}

// The name without the window's name and its dot in front, when it has them.
void SansNomFenetre(std::wstring& s, const CTString& sFen) {
    // Only the part before the first dot is compared. For window "FEN", "fen.GROUPE.BTN" becomes
    // "GROUPE.BTN", while "GROUPE.BTN" stays whole.
    const size_t nPoint = s.find(L'.');
    if (nPoint != std::wstring::npos && bEgalI(s.data(), nPoint, sFen)) s.erase(0, nPoint + 1);
}

}  // namespace

bool _bParamTlmOK(IParamResultatTlm* piParam) {
    if (!piParam) return false;
    // The configuration identifier alone decides; the host and the account are not looked at here.
    const wchar_t* psz = piParam->vpszGetIDConfiguration();
    return psz && *psz;
}

// ---------------------------------------------------------------------------
// Criteria

void CCritereResTlm::SetDateMinMax(const CDateTimeBase& clPremier, const CDateTimeBase& clDernier,
                                   const wchar_t* pszUnite) {
    // The dates are kept as text, which bMemesDates compares character by character.
    clPremier.VersChaine(szDateMin, 8);
    clDernier.VersChaine(szDateMax, 8);
    // Only the first character of the unit is kept, "M" for a month; a null unit gives an empty
    // text.
    szUnite[0] = pszUnite ? pszUnite[0] : 0;
    szUnite[1] = 0;
}

// Replaces the flags and thresholds and leaves the dates and the unit as they are.
void CCritereResTlm::SetPartieCritereResTlmEd(const STCritereResTlmEd& st) {
    dwCriteres = st.dwCriteres;
    nTauxUtilisationMin = st.nTauxUtilisationMin;
    dTempsExecMin = st.dTempsExecMin;
}

bool CCritereResTlm::bMemesDates(const CCritereResTlm& cl) const {
    return std::wcscmp(szDateMin, cl.szDateMin) == 0 && std::wcscmp(szDateMax, cl.szDateMax) == 0;
}

bool CCritereResTlm::operator==(const CCritereResTlm& cl) const {
    return dwCriteres == cl.dwCriteres && nTauxUtilisationMin == cl.nTauxUtilisationMin &&
           dTempsExecMin == cl.dTempsExecMin && bMemesDates(cl);
}

// ---------------------------------------------------------------------------
// The result of one control

CResultatTelemetrieChamp::CResultatTelemetrieChamp(CChamp* pclChamp, const wchar_t* pszNom,
                                                   const STMesuresTlm& stMesures)
    : m_pclChamp(pclChamp), m_sNom(pszNom), m_st(stMesures) {
    // The result holds a reference on its control for its whole life. The destructor gives it back
    // through the interface installed at that moment, so the interface should not be changed while
    // results exist.
    if (m_pclChamp) CResultatReqKlTlm::s_riFenetre().AddRefChamp(m_pclChamp);
}

CResultatTelemetrieChamp::~CResultatTelemetrieChamp() {
    if (m_pclChamp) CResultatReqKlTlm::s_riFenetre().ReleaseChamp(m_pclChamp);
}

// The fraction is cut, not rounded: 99.9 gives 99.
int CResultatTelemetrieChamp::vnGetTauxUtilisation() { return nTronque(m_dTauxUtilisation); }

// Adds another line about the same control. The flags in dwPartiesConnues tell which figures are
// real: usage figures are averaged only when both sides have them, and taken over as they are when
// this result had only errors until now. Otherwise the first real mean would be averaged with
// figures that were never received.
void CResultatTelemetrieChamp::Fusion(const STMesuresTlm& st) {
    if (st.dwPartiesConnues & STMesuresTlm::PARTIE_UTILISATION) {
        if (m_st.dwPartiesConnues & STMesuresTlm::PARTIE_UTILISATION) {
            // Totals add up, means are averaged and the maximum keeps the larger value. Each mean
            // is taken with the running value, so times of 10, 20 and 30 give 15, then 22 after
            // truncation: the order of the lines matters.
            m_st.nNbUtilisationTotal =
                nSature(int64_t{m_st.nNbUtilisationTotal} + int64_t{st.nNbUtilisationTotal});
            m_st.nTempsExecMoyenne =
                static_cast<int32_t>((int64_t{m_st.nTempsExecMoyenne} + int64_t{st.nTempsExecMoyenne}) / 2);
            // Halves first: the mean of two large values does not overflow.
            m_st.dNbUtilisationMoyen = m_st.dNbUtilisationMoyen / 2 + st.dNbUtilisationMoyen / 2;
            m_st.dMesure2 = m_st.dMesure2 / 2 + st.dMesure2 / 2;
            if (st.nTempsExecMaximum > m_st.nTempsExecMaximum) m_st.nTempsExecMaximum = st.nTempsExecMaximum;
        } else {
            m_st.nNbUtilisationTotal = st.nNbUtilisationTotal;
            m_st.nTempsExecMoyenne = st.nTempsExecMoyenne;
            m_st.dNbUtilisationMoyen = st.dNbUtilisationMoyen;
            m_st.dMesure2 = st.dMesure2;
            m_st.nTempsExecMaximum = st.nTempsExecMaximum;
        }
    }
    // Errors are a plain sum, held at the 32-bit limits instead of wrapping round.
    m_st.nNbErreurTotal = nSature(int64_t{m_st.nNbErreurTotal} + int64_t{st.nNbErreurTotal});
    m_st.dwPartiesConnues |= st.dwPartiesConnues;
}

// Returns a bit set: 1 for usage, 2 for execution time, 4 for errors, so 5 means usage and errors.
// 0 makes VisiteTout skip the result. The usage rate is compared before truncation, so 49.9 does
// not reach a minimum of 50 although vnGetTauxUtilisation shows 49.
int CResultatTelemetrieChamp::nCritereOK(const CCritereResTlm& cl) const {
    int n = 0;
    if (cl.bCriterePresent(CRITERE_TLM_UTILISATION) && m_dTauxUtilisation >= cl.nTauxUtilisationMin) n |= 1;
    if (cl.bCriterePresent(CRITERE_TLM_TEMPS_EXEC) && m_st.nTempsExecMoyenne >= cl.dTempsExecMin) n += 2;
    if (cl.bCriterePresent(CRITERE_TLM_ERREURS)) n |= 4;
    return n;
}

// Stands for a control that has no result, and holds a reference on it in the same way as a real
// result does.
CResultTlmNoChamp::CResultTlmNoChamp(CChamp* pclChamp) : m_pclChamp(pclChamp) {
    if (m_pclChamp) CResultatReqKlTlm::s_riFenetre().AddRefChamp(m_pclChamp);
}

CResultTlmNoChamp::~CResultTlmNoChamp() {
    if (m_pclChamp) CResultatReqKlTlm::s_riFenetre().ReleaseChamp(m_pclChamp);
}

// ---------------------------------------------------------------------------
// The results of a window

void CResultatReqKlTlm::s_SetFenetre(IFenetreResultatTlm* pi) { gpiFenetre = pi ? pi : &gclFenetreNeutre; }
IFenetreResultatTlm& CResultatReqKlTlm::s_riFenetre() { return *gpiFenetre; }

CResultatReqKlTlm::CResultatReqKlTlm(CFenPrincipale* pclFen) : m_pclFen(pclFen), m_tabParNom(43) {}

CResultatReqKlTlm::~CResultatReqKlTlm() { _VideResultats(); }

// Empties the list and both indexes before releasing anything, so that code run by a release finds
// no pointer to a dying result. The list owns one reference per result; the indexes hold bare
// pointers and must be cleared with it. Outside the destructor, the caller holds the mutex.
void CResultatReqKlTlm::_VideResultats() {
    std::vector<CResultatTelemetrieChamp*> tab;
    tab.swap(m_tabResultats);
    m_tabParNom.clear();
    m_tabParChamp.clear();
    for (CResultatTelemetrieChamp* pcl : tab) pcl->vRelease();
}

// Starts a new request. The number returned must accompany its answers: once a newer request has
// begun, answers carrying the older number are refused. Results that someone else still references
// survive the emptying of the list.
uint32_t CResultatReqKlTlm::SetEnAttente(const CCritereResTlm& clCritere) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    m_eEtat = ETAT_ATTENTE;
    m_clCritere = clCritere;
    _VideResultats();
    m_sErreur.Vide();
    m_dwPartiesRecues = 0;
    m_dMaxUtilisationMoyenne = 0;
    // Never 0, which stands for "whatever the request".
    if (++m_nRequete == 0) m_nRequete = 1;
    return m_nRequete;
}

bool CResultatReqKlTlm::SetEnErreur(const wchar_t* pszErreur, uint32_t nRequete) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    // Number 0 is accepted for any request; another number must be the current one, so a late
    // failure cannot spoil a newer request.
    if (nRequete && nRequete != m_nRequete) return false;
    m_eEtat = ETAT_ERREUR;
    m_sErreur.Set(pszErreur);
    return true;
}

int CResultatReqKlTlm::eGetEtat(CTString* psErreur) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    // State and error text are read under the same lock and so belong together. Outside the error
    // state the caller's text is emptied, not left with an old message.
    if (psErreur) {
        if (m_eEtat == ETAT_ERREUR)
            *psErreur = m_sErreur;
        else
            psErreur->Vide();
    }
    return m_eEtat;
}

uint32_t CResultatReqKlTlm::dwGetPartiesRecues() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    return m_dwPartiesRecues;
}

void CResultatReqKlTlm::GetCritere(CCritereResTlm& cl) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    cl = m_clCritere;
}

void CResultatReqKlTlm::SetPartieCritereResTlmEd(const STCritereResTlmEd& st) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    m_clCritere.SetPartieCritereResTlmEd(st);
}

double CResultatReqKlTlm::dGetMaMoyenneUtilisation() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    return m_dMaxUtilisationMoyenne;
}

// Tells whether the current results, complete or still awaited, can serve these criteria without a
// new request. The thresholds are deliberately left out of the comparison: nCritereOK applies them
// at each visit, so changing a minimum needs no new data.
bool CResultatReqKlTlm::bVisiteOkCritete(const CCritereResTlm& cl) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    // Results normalised under other flags, or for another unit, would be
    // wrong for these criteria even over the same dates.
    return (m_eEtat == ETAT_ATTENTE || m_eEtat == ETAT_COMPLET) && m_clCritere.bMemesDates(cl) &&
           m_clCritere.dwCriteres == cl.dwCriteres && m_clCritere.szUnite[0] == cl.szUnite[0];
}

int CResultatReqKlTlm::nGetNbResultat() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    return static_cast<int>(m_tabResultats.size());
}

IResultatTelemetrieChamp* CResultatReqKlTlm::piGetResultatDeChamp(CChamp* pclChamp) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    CResultatTelemetrieChamp* pcl = _pclGetResultatDeChamp(pclChamp);
    // The reference is taken under the lock, before another thread can start a request and release
    // the result. The caller owns it and must release it; null means the control has no result.
    if (pcl) pcl->vAddRef();
    return pcl;
}

// For callers that already hold the mutex: the pointer comes without a reference and is good only
// until the results are emptied.
CResultatTelemetrieChamp* CResultatReqKlTlm::_pclGetResultatDeChamp(CChamp* pclChamp) {
    auto it = m_tabParChamp.find(pclChamp);
    return it == m_tabParChamp.end() ? nullptr : it->second;
}

int32_t CResultatReqKlTlm::_nExtraitInt(const wchar_t* pszLigne, int nLongueur, int nIndex) {
    const wchar_t* p = pszDebutNombre(pszLigne, nLongueur, nIndex);
    // A missing or blank field reads as 0, so a short line is accepted.
    if (!p) return 0;
    // long is 64 bits here: a value past it reads as LONG_MIN or LONG_MAX.
    return nSature(std::wcstol(p, nullptr, 10));
}

double CResultatReqKlTlm::_dExtraitDouble(const wchar_t* pszLigne, int nLongueur, int nIndex) {
    const wchar_t* p = pszDebutNombre(pszLigne, nLongueur, nIndex);
    if (!p) return 0;
    // The reader looks at the whole rest of its text (for a 'd' exponent):
    // it is given the field alone, so that a long answer is read in linear time.
    const wchar_t* pFin = p;
    while (pFin < pszLigne + nLongueur && *pFin != L'\t') ++pFin;
    const size_t n = static_cast<size_t>(pFin - p);
    // Fields of up to 63 characters are copied to the stack, with one place left for the
    // terminator; longer ones go to sTas. That text is declared outside the branch because
    // pszChamp still points into it when the number is read.
    wchar_t szLocal[64];
    std::wstring sTas;
    const wchar_t* pszChamp = szLocal;
    if (n < std::size(szLocal)) {
        std::wmemcpy(szLocal, p, n);
        szLocal[n] = 0;
    } else {
        sTas.assign(p, n);
        pszChamp = sTas.c_str();
    }
    return dFini(zta::wcstod(pszChamp, nullptr));
}

bool CResultatReqKlTlm::ParseResReqUtilisation(const wchar_t* pszTexte, uint32_t nRequete) {
    return _bParse(pszTexte, nRequete, LIGNE_UTILISATION);
}

bool CResultatReqKlTlm::ParseResReqBug(const wchar_t* pszTexte, uint32_t nRequete) {
    return _bParse(pszTexte, nRequete, LIGNE_ERREURS);
}

// Common path of both answers. An answer is refused, with nothing changed, after an error or when
// its number belongs to an older request. A null or empty text is still an answer: it adds no
// result but counts as a received part.
bool CResultatReqKlTlm::_bParse(const wchar_t* pszTexte, uint32_t nRequete, EGenreLigne eGenre) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    if (m_eEtat == ETAT_ERREUR) return false;
    if (nRequete && nRequete != m_nRequete) return false;
    const wchar_t* p = pszTexte ? pszTexte : L"";
    while (*p) {
        // The line runs to the next CR LF or to the text's end.
        const wchar_t* q = p;
        while (*q && !(q[0] == L'\r' && q[1] == L'\n')) ++q;
        // The line is passed with its length because no terminator follows it; the rest of the
        // answer does.
        _ParseLigne(p, static_cast<int>(q - p), eGenre);
        p = *q ? q + 2 : q;
    }
    // The rates depend on the largest figure of all results, so they are computed once every line
    // has been merged. Error lines do not change the figures the rates are made from.
    if (eGenre == LIGNE_UTILISATION) _ConsolideRes();
    _PartieRecue();
    return true;
}

void CResultatReqKlTlm::_PartieRecue() {
    // The first answer, whichever kind it is, leaves the request waiting; the next one completes
    // it.
    if (m_dwPartiesRecues == 0) {
        m_dwPartiesRecues = RECU_PREMIERE;
        m_eEtat = ETAT_ATTENTE;
    } else {
        m_dwPartiesRecues = RECU_TOUT;
        m_eEtat = ETAT_COMPLET;
    }
}

// Field 0 is the control's name. In a usage line, fields 2 to 6 are read and field 1 is not: the
// fields BTN, x, 120, 35, 4, 0, 90 give a total of 120, a mean time of 35, a mean usage of 4, a
// second measure of 0 and a longest time of 90. An error line has its count in field 1. The caller
// holds the mutex.
void CResultatReqKlTlm::_ParseLigne(const wchar_t* pszLigne, int nLongueur, EGenreLigne eGenre) {
    int nNom = 0;
    while (nNom < nLongueur && pszLigne[nNom] != L'\t') ++nNom;
    // A line without a name, an empty line included, is ignored.
    if (nNom == 0) return;
    STMesuresTlm st;
    if (eGenre == LIGNE_UTILISATION) {
        st.nNbUtilisationTotal = _nExtraitInt(pszLigne, nLongueur, 2);
        st.nTempsExecMoyenne = _nExtraitInt(pszLigne, nLongueur, 3);
        st.dNbUtilisationMoyen = _dExtraitDouble(pszLigne, nLongueur, 4);
        st.dMesure2 = _dExtraitDouble(pszLigne, nLongueur, 5);
        st.nTempsExecMaximum = _nExtraitInt(pszLigne, nLongueur, 6);
        st.dwPartiesConnues = STMesuresTlm::PARTIE_UTILISATION;
    } else {
        st.nNbErreurTotal = _nExtraitInt(pszLigne, nLongueur, 1);
        st.dwPartiesConnues = STMesuresTlm::PARTIE_ERREURS;
    }
    // Only the "controls never used" criterion: the first line of a name is enough.
    const bool bFusionne = m_clCritere.dwCriteres != CRITERE_TLM_JAMAIS_UTILISE;
    std::wstring sNom(pszLigne, static_cast<size_t>(nNom));
    // The spelling of the name is looked up first, which saves the costlier search for the control
    // when the same name comes back.
    auto it = m_tabParNom.find(sNom);
    if (it != m_tabParNom.end()) {
        if (bFusionne) it->second->Fusion(st);
        return;
    }
    CChamp* pclChamp = _pclGetChampFromNameTlm(pszLigne, nNom);
    // A name that matches no control of the window is dropped without making the whole answer
    // fail.
    if (!pclChamp) return;
    // The same control under another form of its name (alone, or after the
    // window's name): one result, known under both names.
    if (CResultatTelemetrieChamp* pclExistant = _pclGetResultatDeChamp(pclChamp)) {
        // Recording the second spelling lets later lines that use it be found by name directly.
        m_tabParNom.emplace(std::move(sNom), pclExistant);
        if (bFusionne) pclExistant->Fusion(st);
        return;
    }
    // The new object's first reference belongs to m_tabResultats and is given back by
    // _VideResultats. sNom is moved away only in the last step, since the constructor reads it
    // here.
    auto* pcl = new CResultatTelemetrieChamp(pclChamp, sNom.c_str(), st);
    m_tabResultats.push_back(pcl);
    m_tabParChamp.emplace(pclChamp, pcl);
    m_tabParNom.emplace(std::move(sNom), pcl);
}

void CResultatReqKlTlm::_ConsolideRes() {
    // The largest value of a figure over the results; 1 when it is 0 or less.
    auto dPlusGrand = [this](auto fFigure) {
        double dMax = 0;
        for (size_t i = 0; i < m_tabResultats.size(); ++i) {
            const double d = fFigure(m_tabResultats[i]->m_st);
            // Taking the first value whatever it is lets negative figures through; the return
            // below then replaces a maximum of 0 or less with 1, so that the divisions never meet
            // a zero.
            if (i == 0 || d > dMax) dMax = d;
        }
        return dMax <= 0 ? 1.0 : dMax;
    };
    // The largest mean usage becomes 100 percent: means of 2, 8 and 4 give rates of 25, 100 and
    // 50. The maximum is kept for dGetMaMoyenneUtilisation.
    if (m_clCritere.bCriterePresent(CRITERE_TLM_UTILISATION)) {
        const double dMax = dPlusGrand([](const STMesuresTlm& st) { return st.dNbUtilisationMoyen; });
        m_dMaxUtilisationMoyenne = dMax;
        // Dividing before multiplying keeps the product in range; 100 times a mean close to the
        // largest double would overflow.
        for (CResultatTelemetrieChamp* pcl : m_tabResultats)
            if (dMax > 0) pcl->m_dTauxUtilisation = dFini(100.0 * (pcl->m_st.dNbUtilisationMoyen / dMax));
    }
    if (m_clCritere.bCriterePresent(CRITERE_TLM_TEMPS_EXEC)) {
        // Exact: every 32-bit integer is a double.
        const auto nMax = static_cast<int64_t>(
            dPlusGrand([](const STMesuresTlm& st) { return static_cast<double>(st.nTempsExecMoyenne); }));
        // Here the multiplication comes first, in 64 bits, because integer division would lose the
        // ratio: 100 * 30 / 120 is 25, whereas 30 / 120 is already 0.
        for (CResultatTelemetrieChamp* pcl : m_tabResultats)
            if (nMax > 0) pcl->m_nTauxTempsExec = nSature(int64_t{100} * pcl->m_st.nTempsExecMoyenne / nMax);
    }
}

// Finds the control a telemetry name refers to, or null. In edit mode the controls of the window
// are walked and their telemetry names compared; otherwise a full name is built from the window's
// alias and looked up directly. Either way the window's own name is removed from the front first,
// so "FEN.BTN" and "BTN" lead to the same control.
CChamp* CResultatReqKlTlm::_pclGetChampFromNameTlm(const wchar_t* pszNom, int nLongueur) {
    IFenetreResultatTlm& ri = s_riFenetre();
    CTString sFen;
    ri.GetNomFen(m_pclFen, sFen);
    std::wstring sReste(pszNom, static_cast<size_t>(nLongueur));
    SansNomFenetre(sReste, sFen);
    // Nothing is left when the name was just the window's name and a dot.
    if (sReste.empty()) return nullptr;
    if (ri.bModeEdition(m_pclFen)) {
        const std::wstring sNom(pszNom, static_cast<size_t>(nLongueur));
        // The part after the last dot serves as a quick filter: for "FEN.GROUPE.BTN", sCourt is
        // "BTN" and sReste is "GROUPE.BTN". Several controls may share the short name, so the
        // longer one decides.
        const size_t nPoint = sNom.rfind(L'.');
        const CTString sCourt(nPoint == std::wstring::npos ? sNom.c_str() : sNom.c_str() + nPoint + 1);
        if (sCourt.nTaille() == 0) return nullptr;
        struct CVisiteur final : IFenetreResultatTlm::IVisiteurChampTlm {
            IFenetreResultatTlm& ri;
            const CTString& sFen;
            const CTString& sCourt;
            const std::wstring& sReste;
            CChamp* pclTrouve = nullptr;
            CVisiteur(IFenetreResultatTlm& r, const CTString& f, const CTString& c, const std::wstring& s)
                : ri(r), sFen(f), sCourt(c), sReste(s) {}
            void vVisite(CChamp* pclChamp) override {
                // The walk has no way to be stopped from here, so once a control is found the
                // remaining visits do nothing and the first match wins.
                if (pclTrouve || !pclChamp) return;
                CTString sNomChamp;
                ri.GetNomChamp(pclChamp, sNomChamp);
                if (!sNomChamp.bEstEgalI(sCourt)) return;
                CTString sTlm;
                ri.GetNomPourTelemetrie(pclChamp, sTlm);
                // The control's telemetry name may start with its window's
                // name: compared the way the answer's name is.
                std::wstring s(sTlm.pszGet());
                SansNomFenetre(s, sFen);
                // The tolerant comparison is asked to cover the entire texts, so a name that
                // merely begins like the other does not match.
                if (CXYString<wchar_t>::s_nCompareSouple(s.c_str(), static_cast<int>(s.size()), sReste.c_str(),
                                                         static_cast<int>(sReste.size()),
                                                         CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0)
                    pclTrouve = pclChamp;
            }
        } clVisiteur(ri, sFen, sCourt, sReste);
        // The visitor lives on the stack and refers to local texts, so VisiteChamps must be done
        // with it when it returns.
        ri.VisiteChamps(m_pclFen, clVisiteur);
        return clVisiteur.pclTrouve;
    }
    CTString sAlias;
    ri.GetAliasFen(m_pclFen, sAlias);
    // Without an alias no full name can be built, and the line's control counts as not found.
    if (sAlias.nTaille() == 0) return nullptr;
    // With alias "F1" and rest "GROUPE.BTN", the name looked up is "F1.GROUPE.BTN".
    sAlias.Add(L'.');
    sAlias.Add(sReste.c_str());
    return ri.pclGetChampParNomComplet(m_pclFen, sAlias.pszGet());
}

// Offers the visitor each visible control that meets at least one criterion of cl, then, if asked,
// the controls without any result. The mutex stays held while the visitor runs: being recursive,
// it lets the visitor call this object again from the same thread, while other threads wait until
// the visit ends.
void CResultatReqKlTlm::VisiteTout(IVisiteurResultatTlm* piVisiteur, const CCritereResTlm& cl) {
    if (!piVisiteur) return;
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    IFenetreResultatTlm& ri = s_riFenetre();
    // The visitor may ask a new request, which releases the results: it
    // walks a copy, each result held.
    std::vector<CResultatTelemetrieChamp*> tab = m_tabResultats;
    // All references are taken before the first visit, since that visit may already empty the
    // results.
    for (CResultatTelemetrieChamp* pcl : tab) pcl->vAddRef();
    for (CResultatTelemetrieChamp* pcl : tab) {
        const int n = pcl->nCritereOK(cl);
        if (n && pcl->m_pclChamp && ri.bVisible(pcl->m_pclChamp)) piVisiteur->vVisite(pcl, n);
    }
    if (cl.bCriterePresent(CRITERE_TLM_JAMAIS_UTILISE)) {
        // The controls are gathered first and offered once the walk is over, so the visitor's code
        // does not run in the middle of VisiteChamps.
        std::vector<CChamp*> tabSansResultat;
        struct CVisiteur final : IFenetreResultatTlm::IVisiteurChampTlm {
            CResultatReqKlTlm& cl;
            IFenetreResultatTlm& ri;
            std::vector<CChamp*>& tab;
            CVisiteur(CResultatReqKlTlm& c, IFenetreResultatTlm& r, std::vector<CChamp*>& t) : cl(c), ri(r), tab(t) {}
            void vVisite(CChamp* pclChamp) override {
                // A control without a result counts as never used, provided it can have telemetry
                // at all and is visible.
                if (pclChamp && !cl._pclGetResultatDeChamp(pclChamp) && ri.bResultatTlmPossible(pclChamp) &&
                    ri.bVisible(pclChamp))
                    tab.push_back(pclChamp);
            }
        } clVisiteur(*this, ri, tabSansResultat);
        ri.VisiteChamps(m_pclFen, clVisiteur);
        for (CChamp* pclChamp : tabSansResultat) {
            // This object exists for one visit: its creation reference is released right
            // afterwards, so a visitor that wants to keep it must take a reference of its own.
            auto* pcl = new CResultTlmNoChamp(pclChamp);
            piVisiteur->vVisite(pcl, CRITERE_TLM_JAMAIS_UTILISE);
            pcl->vRelease();
        }
    }
    // Gives back the references taken above; a result dropped by a request made during the visit
    // may be destroyed here.
    for (CResultatTelemetrieChamp* pcl : tab) pcl->vRelease();
}
